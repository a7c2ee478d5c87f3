#include "Overlays.h"

#include "BlockPreview.h"
#include "FontPanel.h"

#include <QBitmap>
#include <QPainter>

using glyphor::CellSize;

namespace {

// A frame drawn inside its rectangle, combined with the pixels beneath so it shows on
// every colour.
void drawFrame(QPainter &painter, const OverlayFrame &frame, const QPen &pen)
{
    if (!frame.visible)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(frame.rect).adjusted(1, 1, -1, -1));
    painter.restore();
}

// A dotted frame with a hatch: only the dots and the hatch lines combine with the pixels
// beneath; the gaps between them leave those pixels as they are. Under a raster operation
// Qt would combine the gaps too, as black, so the ink is drawn once as a mask and the
// combination is clipped to it.
void drawPatternFrame(QPainter &painter, const OverlayFrame &frame, const QPen &pen,
                      const QBrush &brush)
{
    if (!frame.visible)
        return;
    QImage ink(frame.rect.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        QPainter p(&ink);
        p.translate(-frame.rect.topLeft());
        p.setPen(pen);
        p.setBrush(brush);
        p.drawRect(QRectF(frame.rect).adjusted(1, 1, -1, -1));
    }
    const QRegion inked(QBitmap::fromImage(ink.createAlphaMask()));
    painter.save();
    painter.setClipRegion(inked.translated(frame.rect.topLeft()), Qt::IntersectClip);
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.fillRect(frame.rect, pen.color());
    painter.restore();
}

QPen framePen(QColor colour, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(colour, 2, style, Qt::SquareCap, Qt::MiterJoin);
}

} // namespace

QRect frameAround(int column, int row, QSize size)
{
    return QRect(QPoint(CellSize * column - 2, CellSize * row - 2), size);
}

void Overlays::showSelectionAt(int panelCell)
{
    selectionFrame.rect.moveTopLeft(glyphor::cellCorner(panelCell) - QPoint(2, 2));
}

void Overlays::showDuplicateAt(int panelCell)
{
    duplicateFrame.rect.moveTopLeft(glyphor::cellCorner(panelCell) - QPoint(2, 2));
    duplicateFrame.visible = true;
}

void Overlays::hoverViewCell(int column, int row)
{
    viewPasteFrame = {frameAround(column, row, QSize(20, 20)), true};
}

void Overlays::startBlockSelection(bool inView, int column, int row)
{
    (inView ? viewSelectionFrame : selectionFrame) = {frameAround(column, row, QSize(20, 20)), true};
    (inView ? selectionFrame : viewSelectionFrame).visible = false;
}

void Overlays::growBlockSelection(bool inView, int columns, int rows)
{
    (inView ? viewSelectionFrame : selectionFrame)
        .rect.setSize(QSize(qMax(CellSize * columns + 4, 20), qMax(CellSize * rows + 4, 20)));
}

void Overlays::moveSelectionsOutOfSight()
{
    for (OverlayFrame *frame : {&selectionFrame, &viewSelectionFrame})
        frame->rect = QRect(-2 * CellSize, frame->rect.top(), 20, 20);
}

bool Overlays::drawPastePreview(const glyphor::ClipboardBlock &block,
                                const glyphor::RegisterColours &colours, bool textMode,
                                QString *error)
{
    if (!glyphor::drawBlockPreview(previewPicture, block, colours, textMode, error))
        return false;
    const QSize frame(CellSize * block.width + 4, CellSize * block.height + 4);
    pasteFrame.rect.setSize(frame);
    viewPasteFrame.rect.setSize(frame);
    pastePreview.rect.setSize(previewPicture.size());
    viewPastePreview.rect.setSize(previewPicture.size());
    return true;
}

void Overlays::showPasteAt(bool inView, int column, int row)
{
    OverlayFrame &frame = inView ? viewPasteFrame : pasteFrame;
    frame = {frameAround(column, row, frame.rect.size()), true};
    OverlayFrame &preview = inView ? viewPastePreview : pastePreview;
    preview = {QRect(frame.rect.topLeft() + QPoint(2, 2), previewPicture.size()), true};
    if (inView)
        hidePanelPaste();
    else
        hideViewPaste();
}

void Overlays::endBlocks()
{
    selectionFrame.rect.setSize(QSize(20, 20));
    selectionFrame.visible = true;
    viewSelectionFrame.visible = false;
    viewPasteFrame.rect.setSize(QSize(20, 20));
}

void Overlays::paintPanel(QPainter &painter) const
{
    drawFrame(painter, selectionFrame, framePen(Qt::red));
    drawPatternFrame(painter, duplicateFrame, framePen(QColor(0, 255, 0), Qt::DotLine),
                     QBrush(QColor(0, 255, 0), Qt::DiagCrossPattern));
    if (pastePreview.visible)
        painter.drawImage(pastePreview.rect.topLeft(), previewPicture);
    drawFrame(painter, pasteFrame, framePen(Qt::blue));
}

void Overlays::paintView(QPainter &painter) const
{
    drawFrame(painter, viewSelectionFrame, framePen(Qt::red));
    if (viewPastePreview.visible)
        painter.drawImage(viewPastePreview.rect.topLeft(), previewPicture);
    drawFrame(painter, viewPasteFrame, framePen(Qt::blue));
}

QRegion Overlays::panelArea() const
{
    return areaOf({&selectionFrame, &duplicateFrame, &pasteFrame}, pastePreview);
}

QRegion Overlays::viewArea() const
{
    return areaOf({&viewSelectionFrame, &viewPasteFrame}, viewPastePreview);
}

QRegion Overlays::areaOf(std::initializer_list<const OverlayFrame *> framesOfPicture,
                         const OverlayFrame &preview) const
{
    QRegion area;
    for (const OverlayFrame *frame : framesOfPicture) {
        if (frame->visible)
            area += frame->rect;
    }
    if (preview.visible)
        area += QRect(preview.rect.topLeft(), previewPicture.size());
    return area;
}
