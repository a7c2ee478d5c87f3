#include "ScreenViewPart.h"

#include "DocumentRenderer.h"
#include "EditorDocument.h"
#include "HexText.h"
#include "ImageView.h"
#include "MainLayout.h"
#include "Overlays.h"
#include "WindowServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QWidget>

using namespace glyphor;

ScreenViewPart::ScreenViewPart(EditorDocument &editor, const DocumentRenderer &renderer,
                               WindowServices &window, const MainControls &c, Overlays &frames)
    : editor(editor), renderer(renderer), window(window), frames(frames), viewImage(c.viewImage),
      lineFontStrip(c.lineFontStrip), fortyColumnsBox(c.fortyColumnsBox),
      viewCharacterLabel(c.viewCharacterLabel)
{
}

void ScreenViewPart::update()
{
    viewImage->update();
}

void ScreenViewPart::darkenStrip()
{
    stripInk = Qt::white;
    stripPaper = Qt::black;
    lineFontStrip->image().fill(stripPaper);
    redrawLineFontStrip();
}

void ScreenViewPart::drawView()
{
    renderer.drawView(viewImage->image(), editor.data());
    viewImage->update();
}

void ScreenViewPart::redrawCells(const QRect &cells)
{
    renderer.drawViewCells(viewImage->image(), editor.data(), cells);
    viewImage->showChanged(QRect(cells.topLeft() * CellSize, cells.size() * CellSize));
}

void ScreenViewPart::drawViewCellsOfCharacter(const QRect &cellArea)
{
    renderer.drawViewCellsOfCharacter(viewImage->image(), editor.data(), editor.selected(), cellArea);
    // Finding the cells that show the character while copying them made a pixel edit a
    // quarter slower; the whole view is repainted instead.
    viewImage->update();
}

void ScreenViewPart::redrawLineFontStrip()
{
    QImage &strip = lineFontStrip->image();
    QPainter p(&strip);
    QFont digitFont = window.dialogParent()->font();
    digitFont.setPixelSize(11);
    const QFontMetrics metrics(digitFont);
    const int digitWidth = metrics.horizontalAdvance(QStringLiteral("0")) + 1;
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(stripPaper);
    p.setPen(stripInk);
    for (int r = 0; r < ViewRows; ++r) {
        const QString number = QString::number(editor.data().lineFonts[size_t(r)]);
        // The whole width of the strip: a longer number may have stood here before.
        p.fillRect(QRect(1, CellSize * r + 2, strip.width() - 1, 13), stripPaper);
        if (number.size() == 1) {
            p.setFont(digitFont);
            p.drawText(QRect(4, CellSize * r + 2, digitWidth, 13), Qt::AlignLeft | Qt::AlignTop,
                       number);
            continue;
        }
        // Numbers of two or three digits are drawn whole in a font small enough to fit,
        // so a row of 255 never reads as font 2.
        QFont small = digitFont;
        small.setStretch(QFont::Condensed);
        for (int size = 10; size > 4; --size) {
            small.setPixelSize(size);
            if (QFontMetrics(small).horizontalAdvance(number) <= strip.width() - 1)
                break;
        }
        p.setFont(small);
        p.drawText(QRect(1, CellSize * r + 2, strip.width() - 1, 13),
                   Qt::AlignHCenter | Qt::AlignVCenter, number);
    }
    lineFontStrip->update();
}

void ScreenViewPart::onLineFontStripPressed(int y)
{
    if (y < 0 || y >= ViewHeight)
        return;
    editor.toggleLineFont(y / CellSize);
}

void ScreenViewPart::showWidth()
{
    const QSignalBlocker quiet(fortyColumnsBox);
    fortyColumnsBox->setChecked(editor.data().fortyColumns);
}

void ScreenViewPart::onFortyColumnsClicked()
{
    editor.setFortyColumns(fortyColumnsBox->isChecked());
}

void ScreenViewPart::onClearViewClicked()
{
    // The view has no undo.
    if (window.ask(QStringLiteral("Clear view window?"), Desktop::Answer::No))
        editor.clearView();
}

void ScreenViewPart::onViewPressed(Qt::MouseButton button, const PointerState &pointer, int x,
                                   int y)
{
    const int col = x / CellSize, row = y / CellSize;
    placing = !pointer.ctrl();
    placedColumn = col;
    placedRow = row;
    if (button == Qt::LeftButton) {
        editor.placeSelectedCharacter(col, row);
    } else if (button == Qt::RightButton) {
        editor.select(shownPanelCell(editor.data().viewCells, editor.data().lineFonts, col, row));
    }
}

void ScreenViewPart::onViewMoved(int x, int y)
{
    if (placing && x >= 0 && x <= ViewWidth && y >= 0 && y <= ViewHeight &&
        (x / CellSize != placedColumn || y / CellSize != placedRow) && onCells(x, y))
        onViewPressed(Qt::LeftButton, {Qt::NoModifier, Qt::LeftButton}, x, y);
    frames.hoverViewCell(x / CellSize, y / CellSize);
    viewImage->showOverlayMoved();
}

void ScreenViewPart::showCellUnder(int x, int y)
{
    if (x < 0 || x >= ViewWidth || y < 0 || y >= ViewHeight)
        return;
    const glyphor::Document &doc = editor.data();
    const int b = doc.viewCells[size_t(viewCell(x / CellSize, y / CellSize))];
    viewCharacterLabel->setText(QStringLiteral("Char: Font %1 $%2 #%3")
                                 .arg(doc.lineFonts[size_t(y / CellSize)])
                                 .arg(hexByte(quint8(b)))
                                 .arg(b));
    viewCharacterLabel->adjustSize();
}

void ScreenViewPart::onViewReleased()
{
    placing = false;
}
