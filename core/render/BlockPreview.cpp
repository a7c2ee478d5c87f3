#include "BlockPreview.h"

#include "FontPanel.h"

namespace glyphor {

bool drawBlockPreview(QImage &picture, const ClipboardBlock &block, const RegisterColours &colours,
                      bool textMode, QString *error)
{
    const int columns = qBound(0, block.width, PreviewCellLimit);
    const int rows = qBound(0, block.height, PreviewCellLimit);
    picture = QImage(CellSize * columns, CellSize * rows, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QStringView data(block.data), chars(block.chars);
    for (int r = 0; r < rows; ++r) {
        // Each row starts at its cells in the texts; the cells right of the preview are
        // neither drawn nor checked.
        const qint64 first = qint64(r) * block.width;
        if (!drawHexCharacters(picture, data.mid(qMin(16 * first, data.size())),
                               chars.mid(qMin(2 * first, chars.size())), 0, CellSize * r, columns,
                               1, textMode, 2, colours, error))
            return false;
    }
    return true;
}

} // namespace glyphor
