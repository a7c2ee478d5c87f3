// The colour registers, the palette, the mode switch and recolouring.
#include "Main.h"

#include "AtariColorSelector.h"
#include "CharMatrix.h"
#include "Desktop.h"
#include "FontPanel.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <cstring>

// A colour is found in two steps: cpal gives a register's palette index, and palette turns that
// index into RGB. LoadPalette replaces palette only on success, so a failed load keeps the old
// colours. The active register ac and the "tag" properties of Ic1 and Ic2 hold register numbers
// that clicks exchange. redrawpal paints the boxes and these swatches through DrawColorLabel,
// which caches finished labels, while changes to the colours or the mode also redraw the character
// set and the view.
bool TMainForm::LoadPalette()
{
    const QString name = QString::fromLatin1(PaletteFileName);
    const PaletteLoadResult r = LoadPaletteFile(name);
    switch (r.status) {
    case PaletteLoadStatus::Ok:
        palette = r.palette;
        return true;
    case PaletteLoadStatus::Short:
        inform(r.error);
        showError(QStringLiteral("Cannot read \"%1\": it holds fewer than %2 bytes.")
                      .arg(name)
                      .arg(PaletteFileBytes));
        return false;
    case PaletteLoadStatus::OpenFailed:
        break;
    }
    showError(r.error);
    return false;
}

namespace {

constexpr int LabelPatchLimit = 64;

// Compares RGB only, ignoring the top byte, and an empty area counts as plain. Rows are read as
// 32-bit pixels, so the caller must check the image format first.
bool isPlain(const QImage &image, const QRect &area, QRgb color)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if ((line[x] ^ color) & RGB_MASK)
                return false;
    }
    return true;
}

// Where a label paints: every pixel of any coverage changes when drawn in black on white
// and in white on black.
QRect labelTouches(const QStaticText &text, const QFont &font)
{
    // The margin catches ink that falls outside the text's own box. Results are relative to the
    // label's origin, so they can be negative.
    constexpr int Margin = 8;
    QImage probe(text.size().toSize() + QSize(2 * Margin, 2 * Margin), QImage::Format_RGB32);
    QRect touched;
    for (const auto &[paper, ink] : {std::pair{Qt::white, Qt::black}, {Qt::black, Qt::white}}) {
        probe.fill(paper);
        const QRgb plain = probe.pixel(0, 0);
        {
            QPainter p(&probe);
            p.setFont(font);
            p.setPen(ink);
            p.drawStaticText(QPoint(Margin, Margin), text);
        }
        for (int y = 0; y < probe.height(); ++y)
            for (int x = 0; x < probe.width(); ++x)
                if (probe.pixel(x, y) != plain)
                    touched |= QRect(x - Margin, y - Margin, 1, 1);
    }
    return touched;
}

} // namespace

void TMainForm::DrawColorLabel(QImage &image, int x, int y, int reg, QRgb color)
{
    // An empty first label means nothing has been built yet. A changed window font rebuilds texts
    // and reaches, and drops the patches, which hold pixels in the old font.
    if (labelTexts[0].text().isEmpty() || font() != labelBaseFont) {
        labelBaseFont = font();
        labelFont = labelBaseFont;
        labelFont.setPixelSize(9);
        for (int r = 0; r < int(labelTexts.size()); ++r) {
            QStaticText &text = labelTexts[size_t(r)];
            text = QStaticText(RegisterLabel(r));
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), labelFont);
            labelReach[size_t(r)] = labelTouches(text, labelFont);
        }
        labelPatches.clear();
    }
    const QRect box(x, y, image.width() - x, image.height() - y);
    const QStaticText &text = labelTexts[size_t(reg)];
    // A label that fits is placed exactly as drawText places it; one that does not would be
    // clipped to the box, which only drawText does.
    const bool fits = text.size().width() <= box.width() && text.size().height() <= box.height();
    const QRect reach = labelReach[size_t(reg)].translated(x, y) & image.rect();
    // A patch includes its background, so it can stand in for drawing only where the area is
    // already plain `color`. The limits of 256 keep each number within its 8 bits of the key.
    // isPlain comes last because it relies on the format test.
    const bool reusable = fits && image.format() == QImage::Format_RGB32 && x >= 0 && y >= 0 &&
                          x < 256 && y < 256 && image.width() < 256 && image.height() < 256 &&
                          isPlain(image, reach, color);
    // Colour takes bits 0 to 23, the register 3 bits from 24, then x, y, width and height 8 bits
    // each. The box for register 3 at (45, 18) adds 3 << 24, 45 << 27 and 18 << 35; a register
    // above 7 would run into x.
    const quint64 key = (color & RGB_MASK) | quint64(reg) << 24 | quint64(x) << 27 |
                        quint64(y) << 35 | quint64(image.width()) << 43 |
                        quint64(image.height()) << 51;
    if (reusable) {
        if (const auto patch = labelPatches.constFind(key); patch != labelPatches.cend()) {
            // Row 0 of the patch belongs at reach.top(), and RGB32 takes 4 bytes a pixel. The key
            // fixes register, position and image size, so the patch has the same size as reach.
            for (int row = 0; row < reach.height(); ++row)
                std::memcpy(image.scanLine(reach.top() + row) + reach.left() * 4,
                            patch->constScanLine(row), size_t(reach.width()) * 4);
            return;
        }
    }
    {
        QPainter p(&image);
        p.setFont(labelFont);
        // Green alone decides the ink: 129 gives black, 128 gives white.
        p.setPen(qGreen(color) > 128 ? Qt::black : Qt::white);
        if (fits)
            p.drawStaticText(box.topLeft(), text);
        else
            p.drawText(box, Qt::AlignLeft | Qt::AlignTop, RegisterLabel(reg));
    }
    if (reusable) {
        // The cache is emptied whole at 64 patches, so it never grows past that.
        if (labelPatches.size() >= LabelPatchLimit)
            labelPatches.clear();
        labelPatches.insert(key, image.copy(reach));
    }
}

void TMainForm::fillSwatch(ImageView *swatch, int reg)
{
    const QRgb c = palette[cpal[size_t(reg)]];
    swatch->image().fill(c);
    DrawColorLabel(swatch->image(), 1, 1, reg, c);
    swatch->update();
}

void TMainForm::redrawpal()
{
    // Must precede the lookups, so that boxes and swatches show cpal as the rule leaves it.
    ApplyLuminanceRule(cpal);
    QImage &img = i_col->image();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int k = 2 * row + column;
            const QRgb c = palette[cpal[size_t(k)]];
            // Boxes are 22 high on an 18-pixel pitch: each row covers the one above's
            // lowest 4 pixels, and the last reaches the bottom edge.
            FillRect(img, 45 * column, 18 * row, 45, 22, c);
            DrawColorLabel(img, 45 * column, 18 * row, k, c);
        }
    }
    i_col->update();
    fillSwatch(Ic1, Ic1->property("tag").toInt());
    fillSwatch(Ic2, Ic2->property("tag").toInt());
    fillSwatch(i_actcol, ac);
}

// Swaps the active register with the one held here: ac 1 and tag 2 become ac 2 and tag 1, so no
// register number is lost.
void TMainForm::Ic1MouseDown()
{
    const int held = Ic1->property("tag").toInt();
    Ic1->setProperty("tag", int(ac));
    ac = quint8(held);
    redrawpal();
}

void TMainForm::Ic2MouseDown()
{
    const int held = Ic2->property("tag").toInt();
    Ic2->setProperty("tag", int(ac));
    ac = quint8(held);
    redrawpal();
}

void TMainForm::SetColor(int colorNum)
{
    if (colorNum == ac)
        return;
    // Ic2 is chosen without a look at its tag, so colorNum must be one of the three numbers held
    // by ac, Ic1 and Ic2.
    if (colorNum == Ic1->property("tag").toInt())
        Ic1MouseDown();
    else
        Ic2MouseDown();
}

void TMainForm::i_colMouseDown(const TShiftState &shift, int x, int y)
{
    // Zero RGB in entry 1 is taken to mean that the dialog has no palette yet.
    if (AtariColorSelectorForm && (AtariColorSelectorForm->GetMyPalette()[1] & 0xFFFFFF) == 0)
        AtariColorSelectorForm->SetPalette(palette);
    if (shift.shift()) {
        if (ask(QStringLiteral("Restore default colors?"))) {
            default_pal(cpal);
            redrawpal();
            // b_gfxClick flips gfx again, so the mode ends unchanged but its redraws and button
            // updates run.
            gfx = !gfx;
            b_gfxClick();
        }
    } else if (AtariColorSelectorForm) {
        // The last row is 22 high, so y from 54 to 57 would give row 3 without the cap. A click at
        // (50, 20) gives row 1, column 1, register 3.
        const int row = qMin(y / 18, 2);
        const int k = 2 * row + x / 45;
        AtariColorSelectorForm->SetSelectedColorIndex(cpal[size_t(k)]);
        desktop().execDialog(AtariColorSelectorForm);
        const quint8 v = AtariColorSelectorForm->selectedColorIndex;
        // Registers 0 and 1 share their high four bits. With cpal[1] at 0x94, choosing 0x2A for
        // register 0 stores 0x9A; choosing it for register 1 stores 0x2A there and turns a
        // register 0 of 0x9E into 0x2E.
        if (k == 0) {
            cpal[0] = quint8((cpal[1] & 0xF0) + (v & 0x0F));
        } else if (k == 1) {
            cpal[1] = v;
            cpal[0] = quint8((v & 0xF0) + (cpal[0] & 0x0F));
        } else {
            cpal[size_t(k)] = v;
        }
    }
    redrawpal();
    RedrawSet();
    redrawchar();
    redrawview();
    // redrawpal does not paint the two recolouring swatches, so they are refreshed here.
    lb_cs1Click();
    lb_cs2Click();
}

void TMainForm::b_gfxClick()
{
    gfx = !gfx;
    RedrawSet();
    redrawview();
    ReselectAtCellCorner();
    if (!SpeedButtonMegaCopy->isChecked())
        RevalidateCharButtons();
    // The setup click toggles the panel, so the visibility test makes sure this only hides it.
    if (!gfx && p_color_switch->isVisible())
        b_colorSwSetupClick();
}

void TMainForm::RevalidateCharButtons()
{
    b_colorSwitch->setEnabled(gfx);
    b_colorSwSetup->setEnabled(gfx);
    // Only actions whose data is 2 follow the mode; the rest keep their state.
    for (QAction *a : ActionListNormalModeOnly)
        if (a->data().toInt() == 2)
            a->setEnabled(!gfx);
}

void TMainForm::b_colorSwSetupClick()
{
    p_color_switch->setVisible(!p_color_switch->isVisible());
}

void TMainForm::b_colorSwitchClick()
{
    ColorSwitch(lb_cs1->currentRow(), lb_cs2->currentRow());
}

void TMainForm::ColorSwitch(int idx1, int idx2)
{
    TCharMatrix m = GetCharPixels(ft, selectedCharacterIndex);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 8; ++y) {
            quint8 &v = m.at(x, y);
            // The else keeps a pixel just changed from being changed back: with 1 and 3, each 1
            // becomes 3, each 3 becomes 1, and 0 and 2 stay.
            if (v == idx1)
                v = quint8(idx2);
            else if (v == idx2)
                v = quint8(idx1);
        }
    }
    SetCharPixels(ft, m, selectedCharacterIndex);
    DoChar();
    redrawchar();
    redrawview();
}

void TMainForm::lb_cs1Click()
{
    // List row 0 stands for register 1, hence the + 1. No current row is -1, which is shown as row
    // 0.
    fillSwatch(i_rec1, qMax(lb_cs1->currentRow(), 0) + 1);
}

void TMainForm::lb_cs2Click()
{
    fillSwatch(i_rec2, qMax(lb_cs2->currentRow(), 0) + 1);
}
