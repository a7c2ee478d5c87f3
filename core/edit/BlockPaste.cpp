/*
 * Turns the hexadecimal texts of a clipboard block into font bytes or view codes. Each paste first
 * runs all the pairs it needs through checkPairs and only then writes, so pairValue can read them
 * again with no way to report an error. Clipping comes after that check, so a bad pair in a cell
 * that would be skipped still refuses the block.
 */
#include "BlockPaste.h"

#include "HexText.h"

namespace glyphor {

namespace {

// The product is taken in 64 bits, since two claimed int sizes can overflow an int.
qint64 cellCount(const ClipboardBlock &block)
{
    if (block.width <= 0 || block.height <= 0)
        return 0;
    return qint64(block.width) * block.height;
}

// Reads the first cells * pairsPerCell pairs of `text`, stopping at the first bad one.
// A claim beyond the text is cut to one pair past its end, which then fails.
bool checkPairs(QStringView text, qint64 cells, qint64 pairsPerCell, QString *error)
{
    // Rounded up, so a lone last digit counts as a pair: 5 characters give 3 pairs.
    const qint64 available = (qint64(text.size()) + 1) / 2;
    // Dividing avoids an overflow of cells * pairsPerCell. With 32 characters, 16 pairs, and 8
    // pairs per cell, 2 cells need 16 pairs; a claim of 3 or more needs 17.
    const qint64 needed = cells <= available / pairsPerCell ? cells * pairsPerCell : available + 1;
    quint8 value = 0;
    for (qint64 k = 0; k < needed; ++k)
        if (!readHexPair(text, k, value, error))
            return false;
    return true;
}

quint8 pairValue(QStringView text, qint64 pair)
{
    quint8 value = 0;
    readHexPair(text, pair, value, nullptr);
    return value;
}

// The block rows (or columns) that land inside an area of `size` cells from `origin` on.
struct Span
{
    qint64 first, end;
};

// Origin -3 with 5 block cells gives 3 to 5, so the first three are skipped. A block wholly
// outside gives an empty span, not a reversed one.
Span inside(int origin, int blockSize, int size)
{
    const qint64 first = qMax(qint64(0), -qint64(origin));
    const qint64 end = qMin(qint64(blockSize), qint64(size) - origin);
    return {first, qMax(first, end)};
}

} // namespace

bool pastesAsOneCharacter(const ClipboardBlock &block)
{
    return qint64(block.width) + block.height <= 2;
}

Status pasteCharacter(FontBuffer &fonts, quint16 selectedCharacterIndex, const ClipboardBlock &block)
{
    QString error;
    // One cell is checked whatever size the block claims, so empty data fails even for a 0 x 0
    // block.
    if (!checkPairs(block.data, 1, CharBytes, &error))
        return Message::naming(error);
    const int o = characterOffset(selectedCharacterIndex % CellCount);
    for (int k = 0; k < CharBytes; ++k)
        fonts[size_t(o + k)] = pairValue(block.data, k);
    return success();
}

Result<std::vector<quint16>> pasteBlockToFont(FontBuffer &fonts, const ClipboardBlock &block,
                                              QPoint target, quint16 &selectedCharacterIndex)
{
    QString error;
    if (!checkPairs(block.data, cellCount(block), CharBytes, &error))
        return Message::naming(error);
    std::vector<quint16> written;
    if (cellCount(block) == 0)
        return written;
    const Span rows = inside(target.y(), block.height, 16);
    const Span columns = inside(target.x(), block.width, 32);
    for (qint64 i = rows.first; i < rows.end; ++i) {
        for (qint64 j = columns.first; j < columns.end; ++j) {
            const auto index = quint16((target.y() + i) * 32 + target.x() + j);
            const int offset = characterOffset(index);
            // Counted in the block's full width, clipped columns included, or later rows would
            // read the wrong glyphs.
            const qint64 firstPair = (i * block.width + j) * CharBytes;
            for (int l = 0; l < CharBytes; ++l)
                fonts[size_t(offset + l)] = pairValue(block.data, firstPair + l);
            written.push_back(index);
        }
    }
    if (!written.empty())
        selectedCharacterIndex = written.back();
    return written;
}

Status pasteBlockToView(ViewBuffer &viewCells, const ClipboardBlock &block, QPoint target)
{
    QString error;
    if (!checkPairs(block.chars, cellCount(block), 1, &error))
        return Message::naming(error);
    if (cellCount(block) == 0)
        return success();
    const Span rows = inside(target.y(), block.height, ViewRows);
    const Span columns = inside(target.x(), block.width, ViewColumns);
    for (qint64 i = rows.first; i < rows.end; ++i)
        for (qint64 j = columns.first; j < columns.end; ++j)
            viewCells[size_t(viewCell(int(target.x() + j), int(target.y() + i)))] =
                pairValue(block.chars, i * block.width + j);
    return success();
}

} // namespace glyphor
