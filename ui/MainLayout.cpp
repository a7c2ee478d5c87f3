// The composition of the main window: every control at its place and size, with its
// caption and hint, and the two action lists with their keys.
#include "Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

QFrame *panel(QWidget *parent, int x, int y, int w, int h, QFrame::Shadow shadow = QFrame::Raised)
{
    auto *p = new QFrame(parent);
    p->setGeometry(x, y, w, h);
    p->setFrameStyle(QFrame::Panel | shadow);
    return p;
}

QPushButton *button(QWidget *parent, int x, int y, int w, int h, const QString &caption,
                    const QString &hint = QString())
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, h);
    b->setFocusPolicy(Qt::TabFocus);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

ImageView *image(QWidget *parent, int x, int y, int w, int h, int margin = 0)
{
    auto *v = new ImageView(QSize(w, h), margin, parent);
    v->placeImageAt(QPoint(x, y));
    return v;
}

void bevel(QWidget *parent, int x, int y, int w, int h)
{
    auto *b = new QFrame(parent);
    b->setGeometry(x, y, w, h);
    b->setFrameStyle(QFrame::Box | QFrame::Sunken);
    b->lower();
}

QLabel *label(QWidget *parent, int x, int y, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// A picture button's glyph, drawn here so the program carries no icon files.
QIcon arrowIcon(bool redo)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x40, 0xA0), 2));
    p.setBrush(Qt::NoBrush);
    if (redo) {
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    p.drawArc(QRect(4, 4, 9, 8), 0, 180 * 16);
    p.drawLine(13, 8, 13, 13);
    p.setBrush(QColor(0x20, 0x40, 0xA0));
    p.drawPolygon(QPolygon({QPoint(1, 8), QPoint(7, 8), QPoint(4, 12)}));
    return QIcon(pm);
}

QIcon paletteIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor colors[] = {QColor(0xB3, 0x65, 0x4F), QColor(0x84, 0xBC, 0x35),
                             QColor(0x0C, 0x51, 0x5E), QColor(0x90, 0x3F, 0x81)};
    for (int i = 0; i < 4; ++i)
        p.fillRect((i % 2) * 8, (i / 2) * 8, 7, 7, colors[i]);
    return QIcon(pm);
}

} // namespace

void TMainForm::buildWindow()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Sans Serif"), 8));
    setFixedSize(1048, 465);
    move(0, 0);

    // The view and its overlays lie beneath the panels that cover parts of it.
    i_view = image(this, 536, 0, 640, 416, 2);
    i_chset = image(this, 520, 0, 15, 416);
    i_chset->image().fill(stripPaper);
    i_chset->setToolTip(QStringLiteral("Click to switch font"));

    p_hh = panel(this, 1, 0, 105, 177);
    b_new = button(p_hh, 7, 8, 90, 20, QStringLiteral("New"));
    b_load1 = button(p_hh, 7, 46, 44, 20, QStringLiteral("Load 1"));
    b_load2 = button(p_hh, 52, 46, 45, 20, QStringLiteral("Load 2"));
    b_save1 = button(p_hh, 7, 72, 44, 20, QStringLiteral("Save 1"));
    b_save2 = button(p_hh, 52, 72, 45, 20, QStringLiteral("Save 2"));
    b_save1as = button(p_hh, 7, 91, 44, 20, QStringLiteral("as..."));
    b_save2as = button(p_hh, 52, 91, 45, 20, QStringLiteral("as..."));
    b_about = button(p_hh, 8, 128, 89, 20, QStringLiteral("About"));
    b_quit = button(p_hh, 8, 152, 89, 20, QStringLiteral("Quit"));

    p_xx = panel(this, 113, 0, 289, 177);
    bevel(p_xx, 63, 7, 162, 162);
    i_ch = image(p_xx, 64, 8, 160, 160);
    bevel(p_xx, 7, 7, 51, 19);
    Ic1 = image(p_xx, 8, 8, 49, 17);
    Ic1->setProperty("tag", 3);
    bevel(p_xx, 231, 7, 51, 19);
    Ic2 = image(p_xx, 232, 8, 49, 17);
    Ic2->setProperty("tag", 4);
    const int leftY[] = {31, 51, 72, 93, 114, 135, 156};
    const int rightY[] = {30, 51, 72, 93, 114, 135, 156};
    QPushButton **left[] = {&b_rol, &b_hmir, &b_shl, &b_shd, &b_resd, &b_ress, &b_cpy};
    QPushButton **right[] = {&b_ror, &b_vmir, &b_shr, &b_shu, &b_inv, &b_clr, &b_pst};
    const char *leftCaptions[] = {"ROL", "H MIR", "SHL", "SHD", "RES D", "RES S", "CPY"};
    const char *rightCaptions[] = {"ROR", "V MIR", "SHR", "SHU", "INV", "CLR", "PST"};
    for (int i = 0; i < 7; ++i) {
        *left[i] = button(p_xx, 8, leftY[i], 49, 17, QString::fromLatin1(leftCaptions[i]));
        *right[i] = button(p_xx, 232, rightY[i], 49, 17, QString::fromLatin1(rightCaptions[i]));
    }

    p_zz = panel(this, 409, 0, 105, 177);
    b_gfx = button(p_zz, 8, 8, 89, 25, QStringLiteral("Change GFX"), QStringLiteral("Mode 2 / 4"));
    bevel(p_zz, 7, 39, 91, 58);
    i_col = image(p_zz, 8, 40, 89, 56);
    i_col->setToolTip(QStringLiteral("Shift+Click to restore default"));
    b_colorSwitch = button(p_zz, 8, 112, 64, 25, QStringLiteral("Recolor"));
    b_colorSwitch->setEnabled(false);
    b_colorSwSetup = new QToolButton(p_zz);
    b_colorSwSetup->setGeometry(72, 114, 22, 22);
    b_colorSwSetup->setIcon(paletteIcon());
    b_colorSwSetup->setEnabled(false);
    b_exportBMP = button(p_zz, 8, 144, 89, 25, QStringLiteral("Export font"));

    p_status = panel(this, -1, 179, 515, 25, QFrame::Sunken);
    l_char = label(p_status, 8, 8, QStringLiteral("Char: Font 1 $00 #0"));
    ComboBoxWriteMode = new QComboBox(p_status);
    ComboBoxWriteMode->setGeometry(122, 2, 66, 21);
    ComboBoxWriteMode->addItems({QStringLiteral("Rewrite"), QStringLiteral("Insert")});
    ComboBoxWriteMode->setCurrentIndex(0);
    ComboBoxWriteMode->setFocusPolicy(Qt::TabFocus);
    l_col = label(p_status, 199, 8, QStringLiteral("Color:"));
    i_actcol = image(p_status, 232, 6, 49, 17);
    SpeedButtonUndo = new QToolButton(p_status);
    SpeedButtonUndo->setGeometry(298, 1, 22, 22);
    SpeedButtonUndo->setIcon(arrowIcon(false));
    SpeedButtonUndo->setAutoRaise(true);
    SpeedButtonRedo = new QToolButton(p_status);
    SpeedButtonRedo->setGeometry(326, 1, 22, 22);
    SpeedButtonRedo->setIcon(arrowIcon(true));
    SpeedButtonRedo->setAutoRaise(true);
    SpeedButtonMegaCopy = new QToolButton(p_status);
    SpeedButtonMegaCopy->setGeometry(426, 4, 89, 21);
    SpeedButtonMegaCopy->setText(QStringLiteral("Mega Copy"));
    SpeedButtonMegaCopy->setToolTip(QStringLiteral("Toggle MegaCopy Mode"));
    SpeedButtonMegaCopy->setCheckable(true);

    cb_dupes = new QCheckBox(QStringLiteral("DUP"), this);
    cb_dupes->setGeometry(366, 183, 48, 17);
    cb_dupes->setToolTip(QStringLiteral("Show duplicate characters within font"));
    cb_dupes->setFocusPolicy(Qt::TabFocus);

    I_fn = image(this, 2, 208, 512, 256, 2);

    i_abo = image(this, 536, 136, 512, 128);
    i_abo->setCursor(Qt::PointingHandCursor);
    i_abo->hide();

    p_color_switch = panel(this, 544, 8, 153, 97);
    lb_cs1 = new QListWidget(p_color_switch);
    lb_cs1->setGeometry(8, 8, 65, 65);
    lb_cs2 = new QListWidget(p_color_switch);
    lb_cs2->setGeometry(80, 8, 65, 65);
    i_rec1 = image(p_color_switch, 16, 77, 49, 17);
    i_rec2 = image(p_color_switch, 88, 77, 49, 17);
    p_color_switch->hide();

    b_enterText = button(this, 520, 416, 89, 25, QStringLiteral("Enter text"),
                         QStringLiteral("Text to clipboard, hold SHIFT while clicking to inverse"));
    b_enterText->setEnabled(false);
    CheckBox40bytes = new QCheckBox(QStringLiteral("40 Bytes"), this);
    CheckBox40bytes->setGeometry(696, 422, 66, 17);
    CheckBox40bytes->setToolTip(QStringLiteral("Switch between 32 and 40 byte screen width"));
    CheckBox40bytes->setFocusPolicy(Qt::TabFocus);
    b_clrview = button(this, 768, 416, 89, 25, QStringLiteral("Clear View"));
    b_lview = button(this, 864, 416, 89, 25, QStringLiteral("Load View"));
    b_sview = button(this, 960, 416, 89, 25, QStringLiteral("Save View"));
    Label_char_view = label(this, 525, 444, QStringLiteral("Char: Font1 $00 #0"));

    ListBoxDebug = new QListWidget(this);
    ListBoxDebug->setGeometry(624, 128, 219, 198);
    ListBoxDebug->addItem(QStringLiteral("todo:"));
    ListBoxDebug->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(5000);
    TimerDuplicates = new QTimer(this);
    TimerDuplicates->setInterval(100);
    DebugTimer = new QTimer(this);
    DebugTimer->setInterval(10);

    Shape1 = {QRect(-2, -2, 20, 20), true};
    Shape2 = {QRect(24, -2, 20, 20), false};
    ShapeDupes = {QRect(-2, -2, 20, 20), false};
    ImageMegacopy = {QRect(24, 48, 105, 105), false};
    Shape1v = {QRect(714 - 536, 8, 20, 20), false};
    Shape2v = {QRect(740 - 536, 8, 20, 20), false};
    ImageMegaCopyV = {QRect(560 - 536, 296, 105, 105), false};
    I_fn->paintOverlay = [this](QPainter &p) { paintPanelOverlay(p); };
    i_view->paintOverlay = [this](QPainter &p) { paintViewOverlay(p); };
}

void TMainForm::buildActions()
{
    struct ActionEntry
    {
        QAction **action;
        const char *name;
        const char *hint;
        QKeySequence key;
        int tag;
        QPushButton *button;
        bool normalModeOnly;
    };
    const ActionEntry entries[] = {
        {&Previous_char, "Previous_char", "", QKeySequence(Qt::Key_Comma), 0, nullptr, true},
        {&Next_char, "Next_char", "", QKeySequence(Qt::Key_Period), 0, nullptr, true},
        {&Rotate_left, "Rotate_left", "Rotate Left (R)", QKeySequence(Qt::Key_R), 2, b_rol, true},
        {&Rotate_right, "Rotate_right", "Rotate Right (Shift+R)",
         QKeySequence(Qt::SHIFT | Qt::Key_R), 2, b_ror, true},
        {&Mirror_horizontal, "Mirror_horizontal", "Horizontal Mirror (M)",
         QKeySequence(Qt::Key_M), 1, b_hmir, true},
        {&Mirror_vertical, "Mirror_vertical", "Vertical Mirror (Shift+M)",
         QKeySequence(Qt::SHIFT | Qt::Key_M), 1, b_vmir, true},
        {&Color1, "Color1", "", QKeySequence(Qt::Key_1), 0, nullptr, true},
        {&Color2, "Color2", "", QKeySequence(Qt::Key_2), 0, nullptr, true},
        {&Color3, "Color3", "", QKeySequence(Qt::Key_3), 0, nullptr, true},
        {&Shift_left, "Shift_left", "Shift Left", QKeySequence(), 1, b_shl, true},
        {&Shift_right, "Shift_right", "Shift Right", QKeySequence(), 1, b_shr, true},
        {&Shift_up, "Shift_up", "Shift Up", QKeySequence(), 1, b_shu, true},
        {&Shift_down, "Shift_down", "Shift Down", QKeySequence(), 1, b_shd, true},
        {&Invert, "Invert", "Invert (i)", QKeySequence(Qt::Key_I), 2, b_inv, true},
        {&Clear, "Clear", "Clear", QKeySequence(), 1, b_clr, true},
        {&Restore_default, "Restore_default", "Restore Default", QKeySequence(), 0, b_resd, true},
        {&Restore_lastSaved, "Restore_lastSaved", "Restore Last Saved", QKeySequence(), 0, b_ress,
         true},
        {&Clipboard_copy, "Clipboard_copy", "Copy To Clipboard",
         QKeySequence(Qt::CTRL | Qt::Key_C), 0, b_cpy, false},
        {&Clipboard_paste, "Clipboard_paste", "Paste From Clipboard",
         QKeySequence(Qt::CTRL | Qt::Key_V), 0, b_pst, false},
        {&EscapePressed, "EscapePressed", "", QKeySequence(Qt::Key_Escape), 0, nullptr, false},
        {&Undo_Font, "Undo_Font", "Undo Font Change", QKeySequence(Qt::CTRL | Qt::Key_Z), 0,
         nullptr, false},
        {&Redo_Font, "Redo_Font", "Redo Font Change", QKeySequence(Qt::CTRL | Qt::Key_Y), 0,
         nullptr, false},
    };
    for (const ActionEntry &s : entries) {
        auto *a = new QAction(QString::fromLatin1(s.name), this);
        a->setObjectName(QString::fromLatin1(s.name));
        a->setToolTip(QString::fromLatin1(s.hint));
        a->setShortcut(s.key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setData(s.tag);
        addAction(a);
        *s.action = a;
        (s.normalModeOnly ? ActionListNormalModeOnly : ActionList2).push_back(a);
        if (s.button) {
            s.button->setToolTip(a->toolTip());
            connect(s.button, &QPushButton::clicked, a, &QAction::trigger);
            connect(a, &QAction::enabledChanged, s.button, &QPushButton::setEnabled);
        }
    }
    Undo_Font->setIcon(arrowIcon(false));
    Redo_Font->setIcon(arrowIcon(true));
    SpeedButtonUndo->setDefaultAction(Undo_Font);
    SpeedButtonRedo->setDefaultAction(Redo_Font);
}
