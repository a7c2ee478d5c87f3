#include "ScreenViewPart.h"

#include "EditorDocument.h"
#include "FontPanel.h"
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

ScreenViewPart::ScreenViewPart(EditorDocument &editor, WindowServices &window,
                               const MainControls &c, Overlays &frames)
    : editor(editor), window(window), frames(frames), i_view(c.i_view), i_chset(c.i_chset),
      I_fn(c.I_fn), CheckBox40bytes(c.CheckBox40bytes), Label_char_view(c.Label_char_view)
{
}

void ScreenViewPart::update()
{
    i_view->update();
}

void ScreenViewPart::darkenStrip()
{
    stripInk = Qt::white;
    stripPaper = Qt::black;
    i_chset->image().fill(stripPaper);
    RedrawLineTypes();
}

void ScreenViewPart::redrawview()
{
    ::redrawview(i_view->image(), I_fn->image(), editor.data().vw, editor.data().chsline);
    i_view->update();
}

void ScreenViewPart::redrawCells(const QRect &cells)
{
    redrawViewCells(i_view->image(), I_fn->image(), editor.data().vw, editor.data().chsline, cells);
    i_view->update();
}

void ScreenViewPart::redrawviewchar(const QRect &cellArea)
{
    ::redrawviewchar(i_view->image(), I_fn->image(), editor.data().vw, editor.data().chsline,
                     editor.selected(), cellArea);
    i_view->update();
}

void ScreenViewPart::RedrawLineTypes()
{
    QImage &strip = i_chset->image();
    QPainter p(&strip);
    QFont digitFont = window.dialogParent()->font();
    digitFont.setPixelSize(11);
    const QFontMetrics metrics(digitFont);
    const int digitWidth = metrics.horizontalAdvance(QStringLiteral("0")) + 1;
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(stripPaper);
    p.setPen(stripInk);
    for (int r = 0; r < ViewRows; ++r) {
        const QString number = QString::number(editor.data().chsline[size_t(r)]);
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
    i_chset->update();
}

void ScreenViewPart::i_chsetMouseDown(int y)
{
    if (y < 0 || y >= ViewHeight)
        return;
    editor.toggleLineFont(y / CellSize);
}

void ScreenViewPart::showWidth()
{
    const QSignalBlocker quiet(CheckBox40bytes);
    CheckBox40bytes->setChecked(editor.data().fortyColumns);
}

void ScreenViewPart::CheckBox40bytesClick()
{
    editor.setFortyColumns(CheckBox40bytes->isChecked());
}

void ScreenViewPart::b_clrviewClick()
{
    // The view has no undo.
    if (window.ask(QStringLiteral("Clear view window?"), Desktop::Answer::No))
        editor.clearView();
}

void ScreenViewPart::i_viewMouseDown(Qt::MouseButton button, const TShiftState &shift, int x, int y)
{
    const int col = x / CellSize, row = y / CellSize;
    clckv = !shift.ctrl();
    clxv = col;
    clyv = row;
    if (button == Qt::LeftButton) {
        editor.placeSelectedCharacter(col, row);
    } else if (button == Qt::RightButton) {
        const int b = editor.data().vw[size_t(viewCell(col, row))];
        editor.select(editor.data().chsline[size_t(row)] == 2 ? b + 256 : b);
    }
}

void ScreenViewPart::i_viewMouseMove(int x, int y)
{
    if (clckv && x >= 0 && x <= ViewWidth && y >= 0 && y <= ViewHeight &&
        (x / CellSize != clxv || y / CellSize != clyv) && onCells(x, y))
        i_viewMouseDown(Qt::LeftButton, {Qt::NoModifier, Qt::LeftButton}, x, y);
    frames.Shape2v = {FrameAround(x / CellSize, y / CellSize, QSize(20, 20)), true};
    i_view->update();
}

void ScreenViewPart::showCellUnder(int x, int y)
{
    if (x < 0 || x >= ViewWidth || y < 0 || y >= ViewHeight)
        return;
    const glyphor::Document &doc = editor.data();
    const int b = doc.vw[size_t(viewCell(x / CellSize, y / CellSize))];
    Label_char_view->setText(QStringLiteral("Char: Font %1 $%2 #%3")
                                 .arg(doc.chsline[size_t(y / CellSize)])
                                 .arg(hexByte(quint8(b)))
                                 .arg(b));
    Label_char_view->adjustSize();
}

void ScreenViewPart::i_viewMouseUp()
{
    clckv = false;
}
