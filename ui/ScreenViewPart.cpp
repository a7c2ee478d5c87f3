#include "ScreenViewPart.h"

#include "FontPanel.h"
#include "HexText.h"
#include "ImageView.h"
#include "Main.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>

using namespace glyphor;

ScreenViewPart::ScreenViewPart(TMainForm &window, const MainControls &c)
    : w(window), i_view(c.i_view), i_chset(c.i_chset), CheckBox40bytes(c.CheckBox40bytes),
      Label_char_view(c.Label_char_view)
{
}

void ScreenViewPart::update()
{
    i_view->update();
}

void ScreenViewPart::DefaultView()
{
    ::DefaultView(w.document().vw, w.document().chsline);
    stripInk = Qt::white;
    stripPaper = Qt::black;
    i_chset->image().fill(stripPaper);
    RedrawLineTypes();
}

void ScreenViewPart::redrawview()
{
    ::redrawview(i_view->image(), w.fontPanel().image(), w.document().vw, w.document().chsline);
    i_view->update();
}

void ScreenViewPart::redrawviewchar(const QRect &cellArea)
{
    ::redrawviewchar(i_view->image(), w.fontPanel().image(), w.document().vw, w.document().chsline,
                     w.fontPanel().selected(), cellArea);
    i_view->update();
}

void ScreenViewPart::RedrawLineTypes()
{
    QImage &strip = i_chset->image();
    QPainter p(&strip);
    QFont digitFont = w.font();
    digitFont.setPixelSize(11);
    const QFontMetrics metrics(digitFont);
    const int digitWidth = metrics.horizontalAdvance(QStringLiteral("0")) + 1;
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(stripPaper);
    p.setPen(stripInk);
    for (int r = 0; r < ViewRows; ++r) {
        const QString number = QString::number(w.document().chsline[size_t(r)]);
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
    quint8 &line = w.document().chsline[size_t(y / CellSize)];
    line = line == 2 ? 1 : 2;
    w.refresh(Redraw::LineFonts | Redraw::View);
}

void ScreenViewPart::showWidth()
{
    CheckBox40bytes->setChecked(w.document().fortyColumns);
}

void ScreenViewPart::CheckBox40bytesClick()
{
    w.document().fortyColumns = CheckBox40bytes->isChecked();
    w.setFixedWidth(w.width() + (CheckBox40bytes->isChecked() ? 128 : -128));
}

quint8 ScreenViewPart::GetActualViewWidth() const
{
    return quint8(w.document().viewWidth());
}

void ScreenViewPart::b_clrviewClick()
{
    // The view has no undo.
    if (!w.ask(QStringLiteral("Clear view window?"), Desktop::Answer::No))
        return;
    w.document().clearView();
    w.refresh(Redraw::View | Redraw::LineFonts);
}

void ScreenViewPart::i_viewMouseDown(Qt::MouseButton button, const TShiftState &shift, int x, int y)
{
    if (x >= ViewWidth || y >= ViewHeight)
        return;
    const int col = x / CellSize, row = y / CellSize;
    if (w.megaCopy().on()) {
        w.megaCopy().megaCopyPress(true, shift, col, row, x, y);
        return;
    }
    glyphor::Document &doc = w.document();
    clckv = !shift.ctrl();
    clxv = col;
    clyv = row;
    if (button == Qt::LeftButton) {
        doc.vw[size_t(viewCell(col, row))] = quint8(characterCode(w.fontPanel().selected()));
        redrawviewchar();
    } else if (button == Qt::RightButton) {
        const int b = doc.vw[size_t(viewCell(col, row))];
        w.fontPanel().SelectCell(doc.chsline[size_t(row)] == 2 ? b + 256 : b);
    }
}

void ScreenViewPart::i_viewMouseMove(const TShiftState &, int x, int y)
{
    const glyphor::Document &doc = w.document();
    if (w.megaCopy().on()) {
        if (!w.megaCopy().viewMove(x, y))
            return;
    } else {
        if (clckv && x >= 0 && x <= ViewWidth && y >= 0 && y <= ViewHeight &&
            (x / CellSize != clxv || y / CellSize != clyv))
            i_viewMouseDown(Qt::LeftButton, {Qt::NoModifier, Qt::LeftButton}, x, y);
        w.overlays().Shape2v = {FrameAround(x / CellSize, y / CellSize, QSize(20, 20)), true};
        i_view->update();
    }
    if (x >= 0 && x < ViewWidth && y >= 0 && y < ViewHeight) {
        const int b = doc.vw[size_t(viewCell(x / CellSize, y / CellSize))];
        Label_char_view->setText(QStringLiteral("Char: Font %1 $%2 #%3")
                                     .arg(doc.chsline[size_t(y / CellSize)])
                                     .arg(hexByte(quint8(b)))
                                     .arg(b));
        Label_char_view->adjustSize();
    }
}

void ScreenViewPart::i_viewMouseUp(Qt::MouseButton, const TShiftState &, int x, int y)
{
    clckv = false;
    if (x >= ViewWidth || y >= ViewHeight)
        return;
    w.megaCopy().finishSelectionAt(x, y);
}

void ScreenViewPart::i_viewMouseLeave()
{
    w.overlays().Shape2v.visible = w.overlays().ImageMegaCopyV.visible = false;
    i_view->update();
}
