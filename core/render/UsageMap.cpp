#include "UsageMap.h"

#include "FontPanel.h"

#include <QPainter>

#include <algorithm>

namespace glyphor {

namespace {

constexpr QRgb UnusedWash = 0xA0600000; // premultiplied: dims to 37 % and tints red
constexpr QRgb Clear = 0x00000000;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Yellow = 0xFFFFD800;

// Digits of three by five pixels, a row of three bits each, from the top.
constexpr quint8 DigitRows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
constexpr int DigitStep = 4; // three pixels and a gap
constexpr int BadgeHeight = 7;

struct Mark
{
    int uses;
    bool mostUsed;
    bool operator==(const Mark &) const = default;
};

int mostUses(const CharacterUsage &usage)
{
    return *std::max_element(usage.cells.begin(), usage.cells.end());
}

Mark markOf(const CharacterUsage &usage, int cell, int most)
{
    const int uses = usage.cells[size_t(cell)];
    return {uses, uses > 0 && uses == most};
}

void fill(QImage &layer, QPoint corner, QRect area, QRgb colour)
{
    fillRect(layer, corner.x() + area.x(), corner.y() + area.y(), area.width(), area.height(),
             colour);
}

// The count sits in the cell's bottom-right corner, where most characters leave room.
void drawCount(QImage &layer, QPoint corner, int uses, QRgb ink, QRgb paper)
{
    const QString digits = QString::number(uses);
    const int width = std::min<int>(CellSize, int(digits.size()) * DigitStep + 1);
    fill(layer, corner, QRect(CellSize - width, CellSize - BadgeHeight, width, BadgeHeight), paper);
    int x = CellSize - DigitStep;
    for (qsizetype i = digits.size() - 1; i >= 0; --i, x -= DigitStep) {
        const auto &rows = DigitRows[digits[i].unicode() - u'0'];
        for (int row = 0; row < 5; ++row)
            for (int bit = 0; bit < 3; ++bit)
                if (rows[row] & (4 >> bit))
                    layer.setPixel(corner.x() + x + bit, corner.y() + CellSize - 6 + row, ink);
    }
}

void drawMark(QImage &layer, int cell, Mark mark)
{
    const QPoint corner = cellCorner(cell);
    if (mark.uses == 0) {
        fill(layer, corner, QRect(0, 0, CellSize, CellSize), UnusedWash);
        return;
    }
    fill(layer, corner, QRect(0, 0, CellSize, CellSize), Clear);
    if (mark.mostUsed) {
        for (const QRect edge : {QRect(0, 0, CellSize, 1), QRect(0, CellSize - 1, CellSize, 1),
                                 QRect(0, 0, 1, CellSize), QRect(CellSize - 1, 0, 1, CellSize)})
            fill(layer, corner, edge, Yellow);
    }
    drawCount(layer, corner, mark.uses, Black, mark.mostUsed ? Yellow : White);
}

} // namespace

QImage newUsageMapImage()
{
    QImage layer(PanelWidth, PanelHeight, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

void drawUsageMap(QImage &layer, const CharacterUsage &usage)
{
    const int most = mostUses(usage);
    for (int cell = 0; cell < CellCount; ++cell)
        drawMark(layer, cell, markOf(usage, cell, most));
}

void redrawUsageMap(QImage &layer, const CharacterUsage &before, const CharacterUsage &after)
{
    const int mostBefore = mostUses(before), mostAfter = mostUses(after);
    for (int cell = 0; cell < CellCount; ++cell) {
        const Mark mark = markOf(after, cell, mostAfter);
        if (mark != markOf(before, cell, mostBefore))
            drawMark(layer, cell, mark);
    }
}

void paintWhereUsed(QPainter &painter, const ViewBuffer &viewCells, const LineFonts &lineFonts,
                    int columns, int cell)
{
    painter.save();
    // Inverting the pixels beneath shows on every colour; the frame keeps a cell of one
    // colour visible.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    for (int row = 0; row < ViewRows; ++row)
        for (int column = 0; column < columns; ++column)
            if (shownPanelCell(viewCells, lineFonts, column, row) == cell)
                painter.drawRect(
                    QRectF(column * CellSize + 1, row * CellSize + 1, CellSize - 2, CellSize - 2));
    painter.restore();
}

} // namespace glyphor
