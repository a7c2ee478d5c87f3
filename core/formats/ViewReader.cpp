#include "ViewReader.h"

#include "DocumentFiles.h"

#include <QFileInfo>
#include <QStringList>

namespace glyphor {

namespace {

bool isScreenPicture(const QString &fileName)
{
    static const QStringList suffixes = {"png", "bmp", "jpg", "jpeg", "gif"};
    return suffixes.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}

} // namespace

ViewReader viewReaderOf(const QString &fileName)
{
    if (isScreenPicture(fileName))
        return ViewReader::ScreenPicture;
    switch (inputKindOf(fileName).value_or(InputKind::Vfn)) {
    case InputKind::AtrView:
        return ViewReader::ViewFile;
    case InputKind::Dat:
        return ViewReader::RawScreenData;
    default:
        return ViewReader::BinaryView;
    }
}

bool isLoadViewFile(const QString &fileName)
{
    if (const std::optional<InputKind> kind = inputKindOf(fileName))
        return isViewKind(*kind);
    return viewReaderOf(fileName) == ViewReader::ScreenPicture;
}

} // namespace glyphor
