// The pixel editor and the whole-character commands.
#include "Main.h"

#include "CharMatrix.h"
#include "Desktop.h"
#include "FontPanel.h"

#include <QComboBox>

namespace {

constexpr QRgb GridDot = 0xFFFFFFFF;

} // namespace

// Brings the panel up to date after the bytes of the selected character changed in ft, so ft has
// to be written first. The returned area is what changed on the panel, and i_chMouseDown passes it
// on to redrawviewchar.
QRect TMainForm::DoChar()
{
    UpdateUndoButtons(CharacterEdited());
    const QRect changed =
        RedrawCharCells(I_fn->image(), ft, selectedCharacterIndex, registerColors(), gfx);
    I_fn->update();
    return changed;
}

// Draws the whole enlarged character. Four pixels of 40 in graphics mode and eight of 20 in text
// mode both fill a width of 160.
void TMainForm::redrawchar()
{
    QImage &img = i_ch->image();
    const TRegisterColors colors = registerColors();
    if (gfx) {
        const TCharMatrix m = GetCharPixels(ft, selectedCharacterIndex);
        // Pixel values start at 0 while their colours start at register 1, so value 2 is drawn in
        // register 3.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x)
                FillRect(img, x * 40, y * 20, 40, 20, colors[m.at(x, y) + 1u]);
    } else {
        const TCharMatrix m = GetCharBits(ft, selectedCharacterIndex);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // A set bit takes register 0, the ink, and a clear bit register 1, the paper.
                FillRect(img, x * 20, y * 20, 20, 20, colors[m.at(x, y) ? 0 : 1]);
                // Writes straight into the pixel memory, which needs an image of four bytes per
                // pixel. The dot follows the fill because the fill covers the square's corner.
                reinterpret_cast<QRgb *>(img.bits() + y * 20 * img.bytesPerLine())[x * 20] =
                    GridDot;
            }
    }
    i_ch->update();
}

void TMainForm::grid()
{
    QImage &img = i_ch->image();
    img.fill(registerColors()[1]);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixel(x * 20, y * 20, GridDot);
    i_ch->update();
}

// Changes one pixel of the selected character: the byte in ft first, then the panel, the enlarged
// picture and the view. i_chMouseMove calls it again for each new square of a stroke.
void TMainForm::i_chMouseDown(Qt::MouseButton button, const TShiftState &shift, int x, int y)
{
    // With Ctrl held the press paints one pixel and starts no stroke, as i_chMouseMove does
    // nothing while clck is false.
    clck = !shift.ctrl();
    ButtonHeld = button;
    const int o = CharDataOffset(selectedCharacterIndex);
    cly = y / 20;
    // A reference into ft, so the assignments to rowByte further down change the font itself, and
    // DoChar then draws the new byte.
    quint8 &rowByte = ft[size_t(o + cly)];
    const bool rewrite = ComboBoxWriteMode->currentIndex() == 0;
    const TRegisterColors colors = registerColors();
    QImage &img = i_ch->image();
    QRect changed;
    if (!gfx) {
        auto bits = ByteToBits(rowByte);
        clx = x / 20;
        quint8 &bit = bits[size_t(clx)];
        // In the first write mode a left press flips the pixel; in the others it sets it. A right
        // press clears it in every mode.
        if (button == Qt::LeftButton)
            bit = rewrite ? quint8(1 - bit) : 1;
        else if (button == Qt::RightButton)
            bit = 0;
        rowByte = BitsToByte(bits);
        changed = DoChar();
        FillRect(img, clx * 20, cly * 20, 20, 20, colors[bit ? 0 : 1]);
        // The fill has covered the dot in the square's corner, so it is put back, here in register
        // 0.
        img.setPixel(clx * 20, cly * 20, colors[0]);
    } else {
        const auto values = ByteToPixels(rowByte);
        std::array<quint8, 4> regs{};
        // The code works with register numbers, one above the stored values, so that they compare
        // directly with ac. With ac at 3, a pixel stored as 2 is register 3: a left press in the
        // first write mode turns it to 1, stored as 0.
        for (int k = 0; k < 4; ++k)
            regs[size_t(k)] = quint8(values[size_t(k)] + 1);
        clx = x / 40;
        quint8 &reg = regs[size_t(clx)];
        if (button == Qt::LeftButton)
            reg = rewrite && reg == ac ? 1 : ac;
        else if (button == Qt::RightButton)
            reg = 1;
        FillRect(img, clx * 40, cly * 20, 40, 20, colors[reg]);
        std::array<quint8, 4> back{};
        for (int k = 0; k < 4; ++k)
            back[size_t(k)] = quint8(regs[size_t(k)] - 1);
        rowByte = PixelsToByte(back);
        changed = DoChar();
    }
    i_ch->update();
    // The view already shows the panel as it was before this press (every change of the
    // panel is followed by a redraw of the view), so only what DoChar changed moves.
    redrawviewchar(changed);
    UpdateUndoButtons(CharacterEdited());
    CheckDuplicate();
}

void TMainForm::i_chMouseMove(const TShiftState &, int x, int y)
{
    if (!clck)
        return;
    // Points outside the picture must stop here, because the press handler uses the square's
    // column as an array index without a check.
    if (x < 0 || x >= i_ch->image().width() || y < 0 || y >= i_ch->image().height())
        return;
    const int column = gfx ? x / 40 : x / 20;
    // A square is painted once on entering it; without this test the flipping write mode would
    // turn a pixel on and off while the pointer moves inside it. The empty shift state keeps clck
    // set, so the stroke goes on.
    if (column != clx || y / 20 != cly)
        i_chMouseDown(ButtonHeld, {}, x, y);
}

void TMainForm::i_chMouseUp()
{
    clck = false;
}

// The command buttons and actions below all come through here. An Alert ends with a beep and no
// redraw; an outcome other than Applied leaves the pictures alone and just looks for duplicates
// again.
void TMainForm::transform(TTransform op)
{
    const TransformOutcome outcome = TransformCharacter(ft, selectedCharacterIndex, op, gfx);
    if (outcome == TransformOutcome::Alert) {
        desktop().beep();
        return;
    }
    if (outcome == TransformOutcome::Applied) {
        // DoChar has to come first, since redrawviewchar draws the view from the panel's image.
        DoChar();
        redrawchar();
        redrawviewchar();
    }
    CheckDuplicate();
}

void TMainForm::Rotate_leftExecute()
{
    transform(TTransform::RotateLeft);
}

void TMainForm::Rotate_rightExecute()
{
    transform(TTransform::RotateRight);
}

void TMainForm::Mirror_horizontalExecute()
{
    transform(TTransform::MirrorHorizontal);
}

void TMainForm::Mirror_verticalExecute()
{
    transform(TTransform::MirrorVertical);
}

void TMainForm::Shift_leftExecute()
{
    transform(TTransform::ShiftLeft);
}

void TMainForm::b_shrClick()
{
    transform(TTransform::ShiftRight);
}

void TMainForm::b_shdClick()
{
    transform(TTransform::ShiftDown);
}

void TMainForm::b_shuClick()
{
    transform(TTransform::ShiftUp);
}

void TMainForm::b_invClick()
{
    transform(TTransform::Invert);
}

void TMainForm::b_clrClick()
{
    transform(TTransform::Clear);
}
