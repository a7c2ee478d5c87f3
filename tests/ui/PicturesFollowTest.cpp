// Every command that changes the fonts or the view leaves the font panel equal to a fresh
// drawing of the fonts and every view cell equal to a fresh drawing of the view: a command
// that forgets a redraw fails here.
#include "ClipboardBlock.h"
#include "FontFile.h"
#include "FontPanel.h"
#include "ViewFile.h"

#include "support/EditorFixture.h"

#include <functional>

using namespace glyphor;

namespace {

QPoint cell(int column, int row)
{
    return QPoint(16 * column + 5, 16 * row + 5);
}

struct Command
{
    const char *name;
    std::function<void(TMainForm &)> run;
};

} // namespace

class PicturesFollow : public EditorTest
{
protected:
    // The default view with rows in both fonts, the selected character in cells of both
    // fonts and inverse, and a font 2 that differs from font 1.
    TMainForm &startMixed()
    {
        TMainForm &e = start();
        {
            FixtureChange d = changeDocument(e);
            for (int r : {1, 3, 8, 20})
                d->chsline[size_t(r)] = 2;
            for (int i = 0; i < FontBytes; ++i)
                d->ft[size_t(FontBytes + i)] = quint8(i * 7 + 3);
            d->vw[size_t(viewCell(5, 1))] = 0x21;
            d->vw[size_t(viewCell(6, 2))] = 0xA1;
            d->vw[size_t(viewCell(7, 8))] = 0xA1;
        }
        e.editor().select(0x21);
        return e;
    }

    void expectPicturesFollowTheData(const TMainForm &e, const char *after)
    {
        const Document &d = e.document();
        QImage panel = newPanelImage();
        RedrawSet(panel, d.ft, e.editor().registerColors(), d.gfx);
        QImage view = newViewImage();
        redrawview(view, panel, d.vw, d.chsline);
        EXPECT_EQ(I_fn(e)->image(), panel) << "the font panel after " << after;
        EXPECT_EQ(i_view(e)->image(), view) << "the view after " << after;
    }

    void enterBlockMode(TMainForm &e, const QString &block)
    {
        SpeedButtonMegaCopy(e)->click();
        fake.clipboard = block;
        key(Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(PicturesFollow, EveryFontAndViewCommand)
{
    const QString twoByTwo =
        writeClipboardBlock({2, 2, QStringLiteral("21A10041"), QString(64, u'C')});
    const QString oneCharacter = writeClipboardBlock({1, 1, QStringLiteral("21"),
                                                      QStringLiteral("0102040810204080")});
    const std::vector<Command> commands = {
        {"a pixel press", [&](TMainForm &e) { press(i_ch(e), QPoint(25, 45)); }},
        {"a drag over pixels",
         [&](TMainForm &e) {
             press(i_ch(e), QPoint(5, 5));
             moveWithButton(i_ch(e), QPoint(65, 5), Qt::LeftButton);
             release(i_ch(e), QPoint(65, 5));
         }},
        {"a right press", [&](TMainForm &e) { press(i_ch(e), QPoint(5, 5), Qt::RightButton); }},
        {"rotate left", [&](TMainForm &e) { b_rol(e)->click(); }},
        {"rotate right", [&](TMainForm &e) { b_ror(e)->click(); }},
        {"mirror horizontally", [&](TMainForm &e) { b_hmir(e)->click(); }},
        {"mirror vertically", [&](TMainForm &e) { b_vmir(e)->click(); }},
        {"shift left", [&](TMainForm &e) { b_shl(e)->click(); }},
        {"shift right", [&](TMainForm &e) { b_shr(e)->click(); }},
        {"shift up", [&](TMainForm &e) { b_shu(e)->click(); }},
        {"shift down", [&](TMainForm &e) { b_shd(e)->click(); }},
        {"invert", [&](TMainForm &e) { b_inv(e)->click(); }},
        {"clear", [&](TMainForm &e) { b_clr(e)->click(); }},
        {"recolouring in four-colour mode",
         [&](TMainForm &e) {
             b_gfx(e)->click();
             b_colorSwSetup(e)->click();
             lb_cs1(e)->setCurrentRow(0);
             lb_cs2(e)->setCurrentRow(2);
             b_colorSwitch(e)->click();
         }},
        {"restoring the standard character",
         [&](TMainForm &e) {
             b_clr(e)->click();
             b_resd(e)->click();
         }},
        {"pasting one character",
         [&](TMainForm &) {
             fake.clipboard = oneCharacter;
             key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"pasting a block into the fonts",
         [&](TMainForm &e) {
             enterBlockMode(e, twoByTwo);
             press(I_fn(e), cell(1, 1));
         }},
        {"pasting a block into the view",
         [&](TMainForm &e) {
             enterBlockMode(e, twoByTwo);
             press(i_view(e), cell(4, 7));
         }},
        {"placing the character in the view",
         [&](TMainForm &e) { press(i_view(e), cell(9, 8)); }},
        {"placing it by a drag",
         [&](TMainForm &e) {
             press(i_view(e), cell(2, 20));
             moveWithButton(i_view(e), cell(6, 20), Qt::LeftButton);
             release(i_view(e), cell(6, 20));
         }},
        {"switching a line's font", [&](TMainForm &e) { press(i_chset(e), cell(0, 3)); }},
        {"a new colour", [&](TMainForm &e) { e.editor().setRegister(1, 0x46); }},
        {"the default colours",
         [&](TMainForm &e) {
             e.editor().setRegister(2, 0x46);
             fake.answers = {true};
             press(i_col(e), QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
         }},
        {"four-colour mode", [&](TMainForm &e) { b_gfx(e)->click(); }},
        {"back to text mode",
         [&](TMainForm &e) {
             b_gfx(e)->click();
             b_gfx(e)->click();
         }},
        {"the width switch", [&](TMainForm &e) { CheckBox40bytes(e)->click(); }},
        {"clearing the view",
         [&](TMainForm &e) {
             fake.answers = {true};
             b_clrview(e)->click();
         }},
        {"undo",
         [&](TMainForm &e) {
             b_inv(e)->click();
             key(Qt::Key_Period);
             key(Qt::Key_Z, Qt::ControlModifier);
         }},
        {"redo",
         [&](TMainForm &e) {
             b_inv(e)->click();
             key(Qt::Key_Z, Qt::ControlModifier);
             key(Qt::Key_Y, Qt::ControlModifier);
         }},
        {"loading font 2",
         [&](TMainForm &e) {
             FontBuffer fonts{};
             fonts.fill(0x5A);
             const QString file = path(QStringLiteral("striped.fnt"));
             ASSERT_TRUE(Save_font(file, FontSlot::Font1, fonts));
             fake.fileNames = {file};
             b_load2(e)->click();
         }},
        {"loading a view file with its fonts",
         [&](TMainForm &e) {
             Document other = e.document();
             other.ft.fill(0x33);
             other.vw.fill(0x21);
             other.chsline.fill(2);
             const QString file = path(QStringLiteral("other.atrview"));
             ASSERT_TRUE(writeViewFile(file, other));
             fake.fileNames = {file};
             fake.answers = {true};
             b_lview(e)->click();
         }},
        {"New",
         [&](TMainForm &e) {
             fake.answers = {true};
             b_new(e)->click();
         }},
    };
    for (const Command &command : commands) {
        TMainForm &e = startMixed();
        command.run(e);
        expectPicturesFollowTheData(e, command.name);
    }
}
