// The composition of the main window: every control at its place and size, with its
// caption and hint, and the two action lists with their keys.
#include "MainLayout.h"

#include "ImageView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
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

// The width a combo box gives its text, and a check box its caption, in the window's style.
int textRoom(const QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = box->rect();
    return box->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
        .width();
}

int textRoom(const QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.rect = box->rect();
    option.text = box->text();
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
}

// Controls keep their places and sizes; where a caption would be cut there, the control's
// font shrinks until it fits.
template <typename Control> void fitText(Control *control, const QStringList &texts)
{
    constexpr int Slack = 4; // what the style draws inside the text's room
    QFont font = control->font();
    auto widest = [&texts](const QFont &f) {
        int w = 0;
        for (const QString &t : texts)
            w = qMax(w, QFontMetrics(f).horizontalAdvance(t));
        return w;
    };
    while (widest(font) + Slack > textRoom(control) && font.pointSizeF() > 5)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    control->setFont(font);
}

// The status label names any of the 512 characters; its font shrinks until the widest
// such text, made of the widest digits, fits in front of `room` pixels.
void fitStatusLabel(QLabel *label, int room)
{
    auto widest = [](const QFontMetrics &metrics, QStringView characters) {
        QChar found = characters.front();
        for (const QChar c : characters) {
            if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(found))
                found = c;
        }
        return QString(found);
    };
    QFont font = label->font();
    auto longest = [&widest](const QFont &f) {
        const QFontMetrics metrics(f);
        const QString hex = widest(metrics, u"0123456789ABCDEF");
        const QString decimal = widest(metrics, u"0123456789");
        return QStringLiteral("Char: Font ") + widest(metrics, u"12") + QStringLiteral(" $") + hex +
               hex + QStringLiteral(" #") + decimal + decimal + decimal;
    };
    while (QFontMetrics(font).horizontalAdvance(longest(font)) > room && font.pointSizeF() > 5)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    label->adjustSize();
}

// Tests and accessibility tools find each control by its form name.
void nameControls(const MainControls &c)
{
    const std::pair<QObject *, const char *> named[] = {
        {c.p_hh, "p_hh"},
        {c.p_xx, "p_xx"},
        {c.p_zz, "p_zz"},
        {c.p_status, "p_status"},
        {c.b_new, "b_new"},
        {c.b_load1, "b_load1"},
        {c.b_load2, "b_load2"},
        {c.b_save1, "b_save1"},
        {c.b_save2, "b_save2"},
        {c.b_save1as, "b_save1as"},
        {c.b_save2as, "b_save2as"},
        {c.b_about, "b_about"},
        {c.b_quit, "b_quit"},
        {c.i_ch, "i_ch"},
        {c.Ic1, "Ic1"},
        {c.Ic2, "Ic2"},
        {c.b_rol, "b_rol"},
        {c.b_ror, "b_ror"},
        {c.b_hmir, "b_hmir"},
        {c.b_vmir, "b_vmir"},
        {c.b_shl, "b_shl"},
        {c.b_shr, "b_shr"},
        {c.b_shd, "b_shd"},
        {c.b_shu, "b_shu"},
        {c.b_resd, "b_resd"},
        {c.b_ress, "b_ress"},
        {c.b_inv, "b_inv"},
        {c.b_clr, "b_clr"},
        {c.b_cpy, "b_cpy"},
        {c.b_pst, "b_pst"},
        {c.b_gfx, "b_gfx"},
        {c.b_colorSwitch, "b_colorSwitch"},
        {c.b_exportBMP, "b_exportBMP"},
        {c.b_colorSwSetup, "b_colorSwSetup"},
        {c.i_col, "i_col"},
        {c.l_char, "l_char"},
        {c.l_col, "l_col"},
        {c.ComboBoxWriteMode, "ComboBoxWriteMode"},
        {c.i_actcol, "i_actcol"},
        {c.SpeedButtonUndo, "SpeedButtonUndo"},
        {c.SpeedButtonRedo, "SpeedButtonRedo"},
        {c.SpeedButtonMegaCopy, "SpeedButtonMegaCopy"},
        {c.cb_dupes, "cb_dupes"},
        {c.I_fn, "I_fn"},
        {c.i_chset, "i_chset"},
        {c.i_view, "i_view"},
        {c.i_abo, "i_abo"},
        {c.p_color_switch, "p_color_switch"},
        {c.lb_cs1, "lb_cs1"},
        {c.lb_cs2, "lb_cs2"},
        {c.i_rec1, "i_rec1"},
        {c.i_rec2, "i_rec2"},
        {c.b_enterText, "b_enterText"},
        {c.b_clrview, "b_clrview"},
        {c.b_lview, "b_lview"},
        {c.b_sview, "b_sview"},
        {c.CheckBox40bytes, "CheckBox40bytes"},
        {c.Label_char_view, "Label_char_view"},
        {c.ListBoxDebug, "ListBoxDebug"},
        {c.Timer1, "Timer1"},
        {c.TimerDuplicates, "TimerDuplicates"},
        {c.DebugTimer, "DebugTimer"},
    };
    for (const auto &[object, name] : named)
        object->setObjectName(QString::fromLatin1(name));
}

} // namespace

MainControls BuildMainLayout(QWidget *window)
{
    MainControls c;
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window->setFont(QFont(QStringLiteral("Sans Serif"), 8));
    window->setFixedSize(1048, 465);
    window->move(0, 0);

    // The view and its overlays lie beneath the panels that cover parts of it.
    c.i_view = image(window, 536, 0, 640, 416, 2);
    c.i_chset = image(window, 520, 0, 15, 416);
    c.i_chset->image().fill(Qt::white);
    c.i_chset->setToolTip(QStringLiteral("Click to switch font"));

    c.p_hh = panel(window, 1, 0, 105, 177);
    c.b_new = button(c.p_hh, 7, 8, 90, 20, QStringLiteral("New"));
    c.b_load1 = button(c.p_hh, 7, 46, 44, 20, QStringLiteral("Load 1"));
    c.b_load2 = button(c.p_hh, 52, 46, 45, 20, QStringLiteral("Load 2"));
    c.b_save1 = button(c.p_hh, 7, 72, 44, 20, QStringLiteral("Save 1"));
    c.b_save2 = button(c.p_hh, 52, 72, 45, 20, QStringLiteral("Save 2"));
    c.b_save1as = button(c.p_hh, 7, 91, 44, 20, QStringLiteral("as..."));
    c.b_save2as = button(c.p_hh, 52, 91, 45, 20, QStringLiteral("as..."));
    c.b_about = button(c.p_hh, 8, 128, 89, 20, QStringLiteral("About"));
    c.b_quit = button(c.p_hh, 8, 152, 89, 20, QStringLiteral("Quit"));

    c.p_xx = panel(window, 113, 0, 289, 177);
    bevel(c.p_xx, 63, 7, 162, 162);
    c.i_ch = image(c.p_xx, 64, 8, 160, 160);
    bevel(c.p_xx, 7, 7, 51, 19);
    c.Ic1 = image(c.p_xx, 8, 8, 49, 17);
    bevel(c.p_xx, 231, 7, 51, 19);
    c.Ic2 = image(c.p_xx, 232, 8, 49, 17);
    const int leftY[] = {31, 51, 72, 93, 114, 135, 156};
    const int rightY[] = {30, 51, 72, 93, 114, 135, 156};
    QPushButton **left[] = {&c.b_rol,  &c.b_hmir, &c.b_shl, &c.b_shd,
                            &c.b_resd, &c.b_ress, &c.b_cpy};
    QPushButton **right[] = {&c.b_ror, &c.b_vmir, &c.b_shr, &c.b_shu, &c.b_inv, &c.b_clr, &c.b_pst};
    const char *leftCaptions[] = {"ROL", "H MIR", "SHL", "SHD", "RES D", "RES S", "CPY"};
    const char *rightCaptions[] = {"ROR", "V MIR", "SHR", "SHU", "INV", "CLR", "PST"};
    for (int i = 0; i < 7; ++i) {
        *left[i] = button(c.p_xx, 8, leftY[i], 49, 17, QString::fromLatin1(leftCaptions[i]));
        *right[i] = button(c.p_xx, 232, rightY[i], 49, 17, QString::fromLatin1(rightCaptions[i]));
    }

    c.p_zz = panel(window, 409, 0, 105, 177);
    c.b_gfx =
        button(c.p_zz, 8, 8, 89, 25, QStringLiteral("Change GFX"), QStringLiteral("Mode 2 / 4"));
    bevel(c.p_zz, 7, 39, 91, 58);
    c.i_col = image(c.p_zz, 8, 40, 89, 56);
    c.i_col->setToolTip(QStringLiteral("Shift+Click to restore default"));
    c.b_colorSwitch = button(c.p_zz, 8, 112, 64, 25, QStringLiteral("Recolor"));
    c.b_colorSwitch->setEnabled(false);
    c.b_colorSwSetup = new QToolButton(c.p_zz);
    c.b_colorSwSetup->setGeometry(72, 114, 22, 22);
    c.b_colorSwSetup->setIcon(paletteIcon());
    c.b_colorSwSetup->setEnabled(false);
    c.b_exportBMP = button(c.p_zz, 8, 144, 89, 25, QStringLiteral("Export font"));

    c.p_status = panel(window, -1, 179, 515, 25, QFrame::Sunken);
    c.l_char = label(c.p_status, 8, 8, QStringLiteral("Char: Font 1 $00 #0"));
    c.ComboBoxWriteMode = new QComboBox(c.p_status);
    c.ComboBoxWriteMode->setGeometry(122, 2, 66, 21);
    c.ComboBoxWriteMode->addItems({QStringLiteral("Rewrite"), QStringLiteral("Insert")});
    c.ComboBoxWriteMode->setCurrentIndex(0);
    c.ComboBoxWriteMode->setFocusPolicy(Qt::TabFocus);
    fitText(c.ComboBoxWriteMode, {QStringLiteral("Rewrite"), QStringLiteral("Insert")});
    constexpr int LabelGap = 2;
    fitStatusLabel(c.l_char, c.ComboBoxWriteMode->x() - c.l_char->x() - LabelGap);
    c.l_col = label(c.p_status, 199, 8, QStringLiteral("Color:"));
    c.i_actcol = image(c.p_status, 232, 6, 49, 17);
    c.SpeedButtonUndo = new QToolButton(c.p_status);
    c.SpeedButtonUndo->setGeometry(298, 1, 22, 22);
    c.SpeedButtonUndo->setIcon(arrowIcon(false));
    c.SpeedButtonUndo->setAutoRaise(true);
    c.SpeedButtonRedo = new QToolButton(c.p_status);
    c.SpeedButtonRedo->setGeometry(326, 1, 22, 22);
    c.SpeedButtonRedo->setIcon(arrowIcon(true));
    c.SpeedButtonRedo->setAutoRaise(true);
    c.SpeedButtonMegaCopy = new QToolButton(c.p_status);
    c.SpeedButtonMegaCopy->setGeometry(426, 4, 89, 21);
    c.SpeedButtonMegaCopy->setText(QStringLiteral("Mega Copy"));
    c.SpeedButtonMegaCopy->setToolTip(QStringLiteral("Toggle MegaCopy Mode"));
    c.SpeedButtonMegaCopy->setCheckable(true);

    c.cb_dupes = new QCheckBox(QStringLiteral("DUP"), window);
    c.cb_dupes->setGeometry(366, 183, 48, 17);
    c.cb_dupes->setToolTip(QStringLiteral("Show duplicate characters within font"));
    c.cb_dupes->setFocusPolicy(Qt::TabFocus);

    c.I_fn = image(window, 2, 208, 512, 256, 2);

    c.i_abo = image(window, 536, 136, 512, 128);
    c.i_abo->setCursor(Qt::PointingHandCursor);
    c.i_abo->hide();

    c.p_color_switch = panel(window, 544, 8, 153, 97);
    c.lb_cs1 = new QListWidget(c.p_color_switch);
    c.lb_cs1->setGeometry(8, 8, 65, 65);
    c.lb_cs2 = new QListWidget(c.p_color_switch);
    c.lb_cs2->setGeometry(80, 8, 65, 65);
    c.i_rec1 = image(c.p_color_switch, 16, 77, 49, 17);
    c.i_rec2 = image(c.p_color_switch, 88, 77, 49, 17);
    c.p_color_switch->hide();

    c.b_enterText =
        button(window, 520, 416, 89, 25, QStringLiteral("Enter text"),
               QStringLiteral("Text to clipboard, hold SHIFT while clicking to inverse"));
    c.b_enterText->setEnabled(false);
    c.CheckBox40bytes = new QCheckBox(QStringLiteral("40 Bytes"), window);
    c.CheckBox40bytes->setGeometry(696, 422, 66, 17);
    c.CheckBox40bytes->setToolTip(QStringLiteral("Switch between 32 and 40 byte screen width"));
    fitText(c.CheckBox40bytes, {c.CheckBox40bytes->text()});
    c.CheckBox40bytes->setFocusPolicy(Qt::TabFocus);
    c.b_clrview = button(window, 768, 416, 89, 25, QStringLiteral("Clear View"));
    c.b_lview = button(window, 864, 416, 89, 25, QStringLiteral("Load View"));
    c.b_sview = button(window, 960, 416, 89, 25, QStringLiteral("Save View"));
    c.Label_char_view = label(window, 525, 444, QStringLiteral("Char: Font1 $00 #0"));

    c.ListBoxDebug = new QListWidget(window);
    c.ListBoxDebug->setGeometry(624, 128, 219, 198);
    c.ListBoxDebug->addItem(QStringLiteral("todo:"));
    c.ListBoxDebug->hide();

    c.Timer1 = new QTimer(window);
    c.Timer1->setInterval(5000);
    c.TimerDuplicates = new QTimer(window);
    c.TimerDuplicates->setInterval(100);
    c.DebugTimer = new QTimer(window);
    c.DebugTimer->setInterval(10);

    nameControls(c);
    return c;
}

MainActions BuildMainActions(QWidget *window, const MainControls &c)
{
    MainActions a;
    struct ActionEntry
    {
        QAction **action;
        const char *name;
        const char *hint;
        QKeySequence key;
        bool textModeOnly;
        QPushButton *button;
        bool normalModeOnly;
    };
    const ActionEntry entries[] = {
        {&a.Previous_char, "Previous_char", "", QKeySequence(Qt::Key_Comma), false, nullptr, true},
        {&a.Next_char, "Next_char", "", QKeySequence(Qt::Key_Period), false, nullptr, true},
        {&a.Rotate_left, "Rotate_left", "Rotate Left (R)", QKeySequence(Qt::Key_R), true, c.b_rol,
         true},
        {&a.Rotate_right, "Rotate_right", "Rotate Right (Shift+R)",
         QKeySequence(Qt::SHIFT | Qt::Key_R), true, c.b_ror, true},
        {&a.Mirror_horizontal, "Mirror_horizontal", "Horizontal Mirror (M)",
         QKeySequence(Qt::Key_M), false, c.b_hmir, true},
        {&a.Mirror_vertical, "Mirror_vertical", "Vertical Mirror (Shift+M)",
         QKeySequence(Qt::SHIFT | Qt::Key_M), false, c.b_vmir, true},
        {&a.Color1, "Color1", "", QKeySequence(Qt::Key_1), false, nullptr, true},
        {&a.Color2, "Color2", "", QKeySequence(Qt::Key_2), false, nullptr, true},
        {&a.Color3, "Color3", "", QKeySequence(Qt::Key_3), false, nullptr, true},
        {&a.Shift_left, "Shift_left", "Shift Left", QKeySequence(), false, c.b_shl, true},
        {&a.Shift_right, "Shift_right", "Shift Right", QKeySequence(), false, c.b_shr, true},
        {&a.Shift_up, "Shift_up", "Shift Up", QKeySequence(), false, c.b_shu, true},
        {&a.Shift_down, "Shift_down", "Shift Down", QKeySequence(), false, c.b_shd, true},
        {&a.Invert, "Invert", "Invert (i)", QKeySequence(Qt::Key_I), true, c.b_inv, true},
        {&a.Clear, "Clear", "Clear", QKeySequence(), false, c.b_clr, true},
        {&a.Restore_default, "Restore_default", "Restore Default", QKeySequence(), false, c.b_resd,
         true},
        {&a.Restore_lastSaved, "Restore_lastSaved", "Restore Last Saved", QKeySequence(), false,
         c.b_ress, true},
        {&a.Clipboard_copy, "Clipboard_copy", "Copy To Clipboard",
         QKeySequence(Qt::CTRL | Qt::Key_C), false, c.b_cpy, false},
        {&a.Clipboard_paste, "Clipboard_paste", "Paste From Clipboard",
         QKeySequence(Qt::CTRL | Qt::Key_V), false, c.b_pst, false},
        {&a.EscapePressed, "EscapePressed", "", QKeySequence(Qt::Key_Escape), false, nullptr,
         false},
        {&a.Undo_Font, "Undo_Font", "Undo Font Change", QKeySequence(Qt::CTRL | Qt::Key_Z), false,
         nullptr, false},
        {&a.Redo_Font, "Redo_Font", "Redo Font Change", QKeySequence(Qt::CTRL | Qt::Key_Y), false,
         nullptr, false},
        {&a.Run_view, "Run_view", "Run the view in an emulator (F9)", QKeySequence(Qt::Key_F9),
         false, nullptr, false},
        {&a.Open_manual, "Open_manual", "Open the manual (F1)", QKeySequence(Qt::Key_F1), false,
         nullptr, false},
        {&a.Save_view, "Save_view", "Save View (Ctrl+S)", QKeySequence(Qt::CTRL | Qt::Key_S), false,
         nullptr, false},
        {&a.Load_view, "Load_view", "Load View (Ctrl+O)", QKeySequence(Qt::CTRL | Qt::Key_O), false,
         nullptr, false},
        {&a.Quit, "Quit", "Quit (Ctrl+Q)", QKeySequence(Qt::CTRL | Qt::Key_Q), false, nullptr,
         false},
    };
    for (const ActionEntry &s : entries) {
        auto *action = new QAction(QString::fromLatin1(s.name), window);
        action->setObjectName(QString::fromLatin1(s.name));
        action->setToolTip(QString::fromLatin1(s.hint));
        action->setShortcut(s.key);
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
        *s.action = action;
        (s.normalModeOnly ? a.ActionListNormalModeOnly : a.ActionList2).push_back(action);
        if (s.textModeOnly)
            a.textModeOnly.push_back(action);
        if (s.button) {
            s.button->setToolTip(action->toolTip());
            QObject::connect(s.button, &QPushButton::clicked, action, &QAction::trigger);
            QObject::connect(action, &QAction::enabledChanged, s.button, &QPushButton::setEnabled);
        }
    }
    // These buttons have no hint of their own; theirs names the key.
    c.b_sview->setToolTip(a.Save_view->toolTip());
    c.b_lview->setToolTip(a.Load_view->toolTip());
    c.b_quit->setToolTip(a.Quit->toolTip());
    a.Undo_Font->setIcon(arrowIcon(false));
    a.Redo_Font->setIcon(arrowIcon(true));
    c.SpeedButtonUndo->setDefaultAction(a.Undo_Font);
    c.SpeedButtonRedo->setDefaultAction(a.Redo_Font);
    return a;
}
