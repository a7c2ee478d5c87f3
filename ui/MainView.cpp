// The screen view: its drawing from the font panel, the line font strip, the width switch.
#include "Main.h"

#include "Desktop.h"

#include <QCheckBox>
#include <QPainter>

void TMainForm::DefaultView()
{
    ::DefaultView(vw, chsline);
    // Both colours are set before RedrawLineTypes, which paints the digits with them.
    stripInk = Qt::white;
    stripPaper = Qt::black;
    i_chset->image().fill(stripPaper);
    RedrawLineTypes();
}

// Composes the view from the panel's image, so the panel must already show the current font, mode
// and colours.
void TMainForm::redrawview()
{
    ::redrawview(i_view->image(), I_fn->image(), vw, chsline);
    i_view->update();
}

void TMainForm::redrawviewchar(const QRect &cellArea)
{
    ::redrawviewchar(i_view->image(), I_fn->image(), vw, chsline, selectedCharacterIndex, cellArea);
    i_view->update();
}

void TMainForm::RedrawLineTypes()
{
    QImage &strip = i_chset->image();
    QPainter p(&strip);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(stripPaper);
    p.setPen(stripInk);
    const QFontMetrics metrics(f);
    for (int r = 0; r < ViewRows; ++r) {
        // An opaque background so that a new digit covers the old one.
        const QString digit = QString::number(chsline[size_t(r)]);
        // The box starts two pixels down in its 16-pixel row and is as wide as a "0" plus one
        // pixel, so the rest of the strip is left alone.
        const QRect box(4, 16 * r + 2, metrics.horizontalAdvance(QStringLiteral("0")) + 1, 13);
        p.fillRect(box, stripPaper);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, digit);
    }
    i_chset->update();
}

void TMainForm::i_chsetMouseDown(int y)
{
    if (y < 0 || y >= ViewHeight)
        return;
    quint8 &line = chsline[size_t(y / 16)];
    line = line == 2 ? 1 : 2;
    RedrawLineTypes();
    redrawview();
}

// The step of 128 pixels is the eight extra columns of 16. It is added to the current width, so
// this has to run once per change of the box.
void TMainForm::CheckBox40bytesClick()
{
    setFixedWidth(width() + (CheckBox40bytes->isChecked() ? 128 : -128));
}

quint8 TMainForm::GetActualViewWidth() const
{
    return CheckBox40bytes->isChecked() ? 40 : 32;
}

void TMainForm::b_clrviewClick()
{
    if (!ask(QStringLiteral("Clear view window?")))
        return;
    // Each line goes back to font 1 and each cell to code 0. Answering no leaves everything as it
    // was.
    chsline.fill(1);
    vw.fill(0);
    redrawview();
    RedrawLineTypes();
}
