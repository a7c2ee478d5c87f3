#include "InputLoad.h"

#include "ViewReader.h"

#include <QFileInfo>

#include <utility>

namespace glyphor {

namespace {

// A view of any kind by the reader Load View gives its name to.
Status readView(Document &d, const QString &fileName, InputKind kind, InputLoad &load,
                QList<Message> &warnings)
{
    switch (viewReaderOf(fileName)) {
    case ViewReader::ViewFile: {
        const ViewFileResult r = readViewFile(fileName);
        switch (r.status) {
        case ViewFileStatus::Unreadable:
            return Message::naming(r.error);
        case ViewFileStatus::InvalidValue:
        case ViewFileStatus::Broken:
            return Message::about(fileName, r.error);
        case ViewFileStatus::OldVersion:
            // The editor skips such a file without a word; a script deserves to know.
            warnings << Message::about(fileName, QStringLiteral("version %1 is older than 1911; "
                                                                "nothing was taken from the file")
                                                     .arg(r.version));
            load.description = QStringLiteral("view file, version %1 (ignored)").arg(r.version);
            break;
        case ViewFileStatus::Loaded:
            applyViewFile(d, r, true);
            load.description =
                QStringLiteral("view file, version %1, %2 cells a row, embedded fonts taken")
                    .arg(r.version)
                    .arg(r.rowWidth);
            break;
        }
        break;
    }
    // As in the editor, whose pictures have a load of their own.
    case ViewReader::ScreenPicture:
    case ViewReader::BinaryView: {
        const BinaryViewResult r = readBinaryView(fileName, d.palette);
        if (r.status == BinaryViewStatus::NewerVersion)
            return Message::about(fileName, r.error);
        if (r.status != BinaryViewStatus::Loaded)
            return Message::naming(r.error);
        applyBinaryView(d, r);
        load.description = kind == InputKind::Vf2 ? QStringLiteral("older view file (.vf2)")
                                                  : QStringLiteral("older view file (.vfn)");
        break;
    }
    case ViewReader::RawScreenData: {
        const int width = d.viewWidth();
        const Result<ViewPatch> r = readDatFile(fileName, width);
        if (!r)
            return r.error();
        applyDat(d, r.value());
        load.description =
            QStringLiteral("raw screen data, read as 26 rows of %1 cells").arg(width);
        break;
    }
    }
    return success();
}

} // namespace

Result<InputLoad> loadInput(Document &doc, const QString &fileName, InputKind kind)
{
    Document d = doc;
    InputLoad load;
    QList<Message> warnings;
    switch (kind) {
    case InputKind::Font:
    case InputKind::DualFont: {
        const bool dual = kind == InputKind::DualFont;
        const Result<FontLoad> r = loadFont(d, fileName, dual ? FontSlot::Dual : FontSlot::Font1);
        if (!r)
            return r.error();
        warnings = r.warnings();
        load.fileSize = r->size;
        load.description =
            dual ? QStringLiteral("dual font file, %1 of 2048 bytes taken into both fonts")
                       .arg(r->count)
                 : QStringLiteral("font file, %1 of 1024 bytes taken into font 1").arg(r->count);
        break;
    }
    default:
        if (const Status read = readView(d, fileName, kind, load, warnings); !read)
            return read.error();
        break;
    }
    if (load.fileSize == 0)
        load.fileSize = QFileInfo(fileName).size();
    doc = std::move(d);
    Result<InputLoad> done(load);
    for (const Message &w : warnings)
        done.warn(w);
    return done;
}

} // namespace glyphor
