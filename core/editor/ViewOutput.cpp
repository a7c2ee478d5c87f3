#include "ViewOutput.h"

#include "BinaryView.h"
#include "DocumentFiles.h"
#include "SafeFile.h"
#include "ViewExecutable.h"
#include "ViewFile.h"

namespace glyphor {

ViewOutput viewOutputOf(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".xex"), Qt::CaseInsensitive))
        return ViewOutput::Xex;
    switch (inputKindOf(fileName).value_or(InputKind::Font)) {
    case InputKind::AtrView:
        return ViewOutput::AtrView;
    case InputKind::Dat:
        return ViewOutput::Dat;
    default:
        return ViewOutput::Nothing;
    }
}

Status saveView(Document &doc, const QString &fileName)
{
    Status saved = success();
    switch (viewOutputOf(fileName)) {
    case ViewOutput::AtrView:
        saved = writeViewFile(fileName, doc);
        break;
    case ViewOutput::Dat:
        saved = writeDatFile(fileName, doc.viewCells, doc.viewWidth());
        break;
    case ViewOutput::Xex:
        saved = writeFileAtomically(fileName, viewExecutable(doc));
        break;
    case ViewOutput::Nothing:
        return Message::naming(
            QStringLiteral("Nothing was saved: \"%1\" is not a .atrview, .dat or .xex file.")
                .arg(fileName));
    }
    if (!saved)
        return saved;
    doc.setWorkingFolderOf(fileName);
    return success();
}

} // namespace glyphor
