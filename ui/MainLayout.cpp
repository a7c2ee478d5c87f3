// The composition of the main window: every control at its place and size, with its
// caption and hint, and the two action lists with their keys.
#include "MainLayout.h"

#include "ConfirmationNote.h"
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

// Coordinates are relative to `parent`, which also owns the frame, so callers keep the returned
// pointer without deleting it.
QFrame *panel(QWidget *parent, int x, int y, int w, int h, QFrame::Shadow shadow = QFrame::Raised)
{
    auto *p = new QFrame(parent);
    p->setGeometry(x, y, w, h);
    // Shape and shadow share one style value in QFrame, so both are set in a single call.
    p->setFrameStyle(QFrame::Panel | shadow);
    return p;
}

// An empty hint leaves the tooltip unset; for the buttons listed in buildMainActions the tooltip
// comes from their action instead.
QPushButton *button(QWidget *parent, int x, int y, int w, int h, const QString &caption,
                    const QString &hint = QString())
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, h);
    // Tab reaches the button, but a mouse click does not move the keyboard focus to it, so
    // clicking leaves the focus where the user had it.
    b->setFocusPolicy(Qt::TabFocus);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// `w` and `h` are the size on the window, not the picture's own. With pixelSize 2, an area of 320
// x 200 gets a picture of 160 x 100 pixels. Keep both sides divisible by pixelSize, because QSize
// rounds the division: a width of 51 would become 26 and show as 52.
ImageView *image(QWidget *parent, int x, int y, int w, int h, int margin = 0, int pixelSize = 1)
{
    auto *v = new ImageView(QSize(w, h) / pixelSize, margin, parent, pixelSize);
    // Placement goes by the image, not the widget: (x, y) is where the image's top-left lands, and
    // a margin spreads outside that point. A plain move() would shift the image by the margin.
    v->placeImageAt(QPoint(x, y));
    return v;
}

// Takes the area as a rectangle in the parent's coordinates, for the places kept as named
// constants.
ImageView *image(QWidget *parent, const QRect &area, int margin = 0, int pixelSize = 1)
{
    return image(parent, area.x(), area.y(), area.width(), area.height(), margin, pixelSize);
}

// Draws a sunken line around a control. Callers pass a rectangle one pixel larger on each side
// than the control, such as (7, 7, 51, 19) around a swatch at (8, 8, 49, 17), so that the line
// stays visible.
void bevel(QWidget *parent, int x, int y, int w, int h)
{
    auto *b = new QFrame(parent);
    b->setGeometry(x, y, w, h);
    b->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Sends the frame beneath its siblings, so it cannot cover the image it surrounds, whichever
    // of the two is made first.
    b->lower();
}

QLabel *label(QWidget *parent, int x, int y, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    // No layout manages the label, so it takes the size of its text here, once. Code that later
    // sets a longer text or another font has to adjust the size again, as fitStatusLabel does.
    l->adjustSize();
    return l;
}

// A picture button's glyph, drawn here so the program carries no icon files.
QIcon arrowIcon(bool redo)
{
    QPixmap pm(16, 16);
    // A new pixmap holds undefined pixels; the transparent fill lets the button show through
    // around the glyph.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x40, 0xA0), 2));
    p.setBrush(Qt::NoBrush);
    if (redo) {
        // Mirrors the undo arrow, so that one drawing serves both directions: x becomes 16 - x,
        // and the arrow tip at x 4 moves to 12. The translation has to come before the scale; the
        // other way round x would become -(x + 16), outside the pixmap.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock, so this
    // is the upper half of the ellipse. It ends at (13, 8), where the line below takes over, and
    // at x 4, above the tip of the arrowhead.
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
    const QColor colours[] = {QColor(0xB3, 0x65, 0x4F), QColor(0x84, 0xBC, 0x35),
                              QColor(0x0C, 0x51, 0x5E), QColor(0x90, 0x3F, 0x81)};
    // The remainder picks the column and the quotient the row: i = 2 gives the square at (0, 8).
    // Squares of 7 in steps of 8 leave a transparent gap of one pixel between the colours.
    for (int i = 0; i < 4; ++i)
        p.fillRect((i % 2) * 8, (i / 2) * 8, 7, 7, colours[i]);
    return QIcon(pm);
}

// The width a combo box gives its text, and a check box its caption, in the window's style.
int textRoom(const QComboBox *box)
{
    // The result follows from the box's present size and style, so the box needs its final
    // geometry before this is called.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = box->rect();
    // The edit field is what remains of the box once the style has taken its frame and drop-down
    // arrow.
    return box->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
        .width();
}

int textRoom(const QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.rect = box->rect();
    // initFrom copies only the general widget state, so the caption has to be handed to the style
    // separately.
    option.text = box->text();
    // The contents rectangle leaves out the check mark's square and the gap after it.
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
}

// Controls keep their places and sizes; where a caption would be cut there, the control's
// font shrinks until it fits.
template <typename Control> void fitText(Control *control, const QStringList &texts)
{
    constexpr int Slack = 4; // what the style draws inside the text's room
    QFont font = control->font();
    // Measures the texts in a candidate font without touching the control, so the control is
    // changed only once, at the end.
    auto widest = [&texts](const QFont &f) {
        int w = 0;
        for (const QString &t : texts)
            w = qMax(w, QFontMetrics(f).horizontalAdvance(t));
        return w;
    };
    // Shrinks in half-point steps and gives up at 5 points, so from 8 points it takes at most six
    // steps. A text too wide even then stays cut rather than becoming unreadable. A font sized in
    // pixels reports -1 points, which ends the loop at once and leaves the font as it was.
    while (widest(font) + Slack > textRoom(control) && font.pointSizeF() > 5)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    control->setFont(font);
}

// The status label names any of the 512 characters; its font shrinks until the widest
// such text, made of the widest digits, fits in front of `room` pixels.
void fitStatusLabel(QLabel *label, int room)
{
    // Returns the widest of `characters` in this font, the first one on a tie. The set must not be
    // empty, because the search starts from its front character.
    auto widest = [](const QFontMetrics &metrics, QStringView characters) {
        QChar found = characters.front();
        for (const QChar c : characters) {
            if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(found))
                found = c;
        }
        return QString(found);
    };
    QFont font = label->font();
    // Builds the widest text the label could need: a font number, two hex digits and three decimal
    // ones. The digits are chosen anew for each font size, since another may be the widest there.
    // The result need not name a real character; it might read "$DD #000".
    auto longest = [&widest](const QFont &f) {
        const QFontMetrics metrics(f);
        const QString hex = widest(metrics, u"0123456789ABCDEF");
        const QString decimal = widest(metrics, u"0123456789");
        return QStringLiteral("Char: Font ") + widest(metrics, u"12") + QStringLiteral(" $") + hex +
               hex + QStringLiteral(" #") + decimal + decimal + decimal;
    };
    // Uses the same half-point steps and 5-point floor as fitText, but adds no slack: the caller
    // has already taken the gap out of `room`.
    while (QFontMetrics(font).horizontalAdvance(longest(font)) > room && font.pointSizeF() > 5)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    // The label was sized for the old font, so it is measured again with the new one.
    label->adjustSize();
}

// Tests and accessibility tools find each control by its form name.
void nameControls(const MainControls &c)
{
    // The element type is QObject because the table also holds the timers, which are not widgets.
    // A control added to MainControls gets its name only if it is entered here too.
    const std::pair<QObject *, const char *> named[] = {
        {c.filePanel, "filePanel"},
        {c.characterPanel, "characterPanel"},
        {c.colourPanel, "colourPanel"},
        {c.statusBar, "statusBar"},
        {c.newButton, "newButton"},
        {c.load1Button, "load1Button"},
        {c.load2Button, "load2Button"},
        {c.save1Button, "save1Button"},
        {c.save2Button, "save2Button"},
        {c.save1AsButton, "save1AsButton"},
        {c.save2AsButton, "save2AsButton"},
        {c.aboutButton, "aboutButton"},
        {c.quitButton, "quitButton"},
        {c.pixelEditorImage, "pixelEditorImage"},
        {c.swatch1, "swatch1"},
        {c.swatch2, "swatch2"},
        {c.rotateLeftButton, "rotateLeftButton"},
        {c.rotateRightButton, "rotateRightButton"},
        {c.mirrorHorizontalButton, "mirrorHorizontalButton"},
        {c.mirrorVerticalButton, "mirrorVerticalButton"},
        {c.shiftLeftButton, "shiftLeftButton"},
        {c.shiftRightButton, "shiftRightButton"},
        {c.shiftDownButton, "shiftDownButton"},
        {c.shiftUpButton, "shiftUpButton"},
        {c.restoreDefaultButton, "restoreDefaultButton"},
        {c.restoreSavedButton, "restoreSavedButton"},
        {c.invertButton, "invertButton"},
        {c.clearButton, "clearButton"},
        {c.copyButton, "copyButton"},
        {c.pasteButton, "pasteButton"},
        {c.modeButton, "modeButton"},
        {c.recolourButton, "recolourButton"},
        {c.exportButton, "exportButton"},
        {c.recolourSetupButton, "recolourSetupButton"},
        {c.registersImage, "registersImage"},
        {c.characterLabel, "characterLabel"},
        {c.colourLabel, "colourLabel"},
        {c.writeModeBox, "writeModeBox"},
        {c.activeSwatch, "activeSwatch"},
        {c.undoButton, "undoButton"},
        {c.redoButton, "redoButton"},
        {c.megaCopyButton, "megaCopyButton"},
        {c.duplicatesBox, "duplicatesBox"},
        {c.panelImage, "panelImage"},
        {c.lineFontStrip, "lineFontStrip"},
        {c.viewImage, "viewImage"},
        {c.aboutPicture, "aboutPicture"},
        {c.recolourPanel, "recolourPanel"},
        {c.recolourList1, "recolourList1"},
        {c.recolourList2, "recolourList2"},
        {c.recolourSwatch1, "recolourSwatch1"},
        {c.recolourSwatch2, "recolourSwatch2"},
        {c.enterTextButton, "enterTextButton"},
        {c.clearViewButton, "clearViewButton"},
        {c.loadViewButton, "loadViewButton"},
        {c.saveViewButton, "saveViewButton"},
        {c.fortyColumnsBox, "fortyColumnsBox"},
        {c.viewCharacterLabel, "viewCharacterLabel"},
        {c.usageBox, "usageBox"},
        {c.usageLabel, "usageLabel"},
        {c.undoDebugList, "undoDebugList"},
        {c.aboutTimer, "aboutTimer"},
        {c.duplicatesTimer, "duplicatesTimer"},
        {c.undoDebugTimer, "undoDebugTimer"},
    };
    // Each pointer in the table is dereferenced without a check, so buildMainLayout calls this
    // only after it has made all the controls listed.
    for (const auto &[object, name] : named)
        object->setObjectName(QString::fromLatin1(name));
}

} // namespace

// Places the controls by fixed coordinates, without Qt layouts. Siblings made later lie on top, so
// the order of creation is also the stacking order and moving a block can hide a control. The
// window owns everything directly or through a panel; the returned struct only carries pointers,
// which buildMainActions then needs.
MainControls buildMainLayout(QWidget *window)
{
    MainControls c;
    // Replaces the whole set of window flags; there is no maximize button because the size is
    // fixed. Qt hides a visible window when its flags change, so this belongs before the window is
    // shown.
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Children inherit this font, and label, fitText and fitStatusLabel measure with it, so it has
    // to be set before they run.
    window->setFont(QFont(QStringLiteral("Sans Serif"), 8));
    window->setFixedSize(1048, 465);
    window->move(0, 0);

    // The view and its overlays lie beneath the panels that cover parts of it.
    // The view's picture is kept at the machine's resolution and shown 2 x 2.
    c.viewImage = image(window, ViewArea, 2, 2);
    c.lineFontStrip = image(window, StripArea);
    c.lineFontStrip->image().fill(Qt::white);
    c.lineFontStrip->setToolTip(QStringLiteral("Click to switch font"));

    // Controls inside a panel use the panel's coordinates: the New button at (7, 8) in this panel
    // at (1, 0) appears at (8, 8) in the window.
    c.filePanel = panel(window, 1, 0, 105, 177);
    c.newButton = button(c.filePanel, 7, 8, 90, 20, QStringLiteral("New"));
    c.load1Button = button(c.filePanel, 7, 46, 44, 20, QStringLiteral("Load 1"));
    c.load2Button = button(c.filePanel, 52, 46, 45, 20, QStringLiteral("Load 2"));
    c.save1Button = button(c.filePanel, 7, 72, 44, 20, QStringLiteral("Save 1"));
    c.save2Button = button(c.filePanel, 52, 72, 45, 20, QStringLiteral("Save 2"));
    c.save1AsButton = button(c.filePanel, 7, 91, 44, 20, QStringLiteral("as..."));
    c.save2AsButton = button(c.filePanel, 52, 91, 45, 20, QStringLiteral("as..."));
    c.aboutButton = button(c.filePanel, 8, 128, 89, 20, QStringLiteral("About"));
    c.quitButton = button(c.filePanel, 8, 152, 89, 20, QStringLiteral("Quit"));

    c.characterPanel = panel(window, 113, 0, 289, 177);
    bevel(c.characterPanel, 63, 7, 162, 162);
    // This area is relative to the character panel, unlike ViewArea, StripArea and PanelArea,
    // which are relative to the window.
    c.pixelEditorImage = image(c.characterPanel, PixelEditorArea);
    bevel(c.characterPanel, 7, 7, 51, 19);
    c.swatch1 = image(c.characterPanel, 8, 8, 49, 17);
    bevel(c.characterPanel, 231, 7, 51, 19);
    c.swatch2 = image(c.characterPanel, 232, 8, 49, 17);
    const int leftY[] = {31, 51, 72, 93, 114, 135, 156};
    const int rightY[] = {30, 51, 72, 93, 114, 135, 156};
    // The position, target and caption arrays are read with the same index, so their order must
    // match and each needs seven entries. Index 2, for example, makes shiftLeftButton at y 72 with
    // "SHL" and shiftRightButton beside it with "SHR". The targets are addresses of struct
    // members, so the loop fills `c` directly.
    QPushButton **left[] = {&c.rotateLeftButton,  &c.mirrorHorizontalButton, &c.shiftLeftButton, &c.shiftDownButton,
                            &c.restoreDefaultButton, &c.restoreSavedButton, &c.copyButton};
    QPushButton **right[] = {&c.rotateRightButton, &c.mirrorVerticalButton, &c.shiftRightButton, &c.shiftUpButton, &c.invertButton, &c.clearButton, &c.pasteButton};
    const char *leftCaptions[] = {"ROL", "H MIR", "SHL", "SHD", "RES D", "RES S", "CPY"};
    const char *rightCaptions[] = {"ROR", "V MIR", "SHR", "SHU", "INV", "CLR", "PST"};
    for (int i = 0; i < 7; ++i) {
        *left[i] = button(c.characterPanel, 8, leftY[i], 49, 17, QString::fromLatin1(leftCaptions[i]));
        *right[i] = button(c.characterPanel, 232, rightY[i], 49, 17, QString::fromLatin1(rightCaptions[i]));
    }

    c.colourPanel = panel(window, 409, 0, 105, 177);
    c.modeButton =
        button(c.colourPanel, 8, 8, 89, 25, QStringLiteral("Change GFX"), QStringLiteral("Mode 2 / 4"));
    bevel(c.colourPanel, 7, 39, 91, 58);
    c.registersImage = image(c.colourPanel, 8, 40, 89, 56);
    c.registersImage->setToolTip(QStringLiteral("Shift+Click to restore default"));
    c.recolourButton = button(c.colourPanel, 8, 112, 64, 25, QStringLiteral("Recolor"));
    // Starts turned off. buildMainActions has no entry for this button, so no action's state
    // switches it on.
    c.recolourButton->setEnabled(false);
    c.recolourSetupButton = new QToolButton(c.colourPanel);
    c.recolourSetupButton->setGeometry(72, 114, 22, 22);
    c.recolourSetupButton->setIcon(paletteIcon());
    c.recolourSetupButton->setEnabled(false);
    c.exportButton = button(c.colourPanel, 8, 144, 89, 25, QStringLiteral("Export font"));

    // Starting at x -1 puts the frame's left edge just outside the window. Children therefore
    // appear one pixel further left than their own x: the label at 8 shows at 7.
    c.statusBar = panel(window, -1, 179, 515, 25, QFrame::Sunken);
    c.characterLabel = label(c.statusBar, 8, 8, QStringLiteral("Char: Font 1 $00 #0"));
    c.writeModeBox = new QComboBox(c.statusBar);
    c.writeModeBox->setGeometry(122, 2, 66, 21);
    c.writeModeBox->addItems({QStringLiteral("Rewrite"), QStringLiteral("Insert")});
    c.writeModeBox->setCurrentIndex(0);
    c.writeModeBox->setFocusPolicy(Qt::TabFocus);
    // Both choices are measured, not just the current one, so switching the mode needs no new fit.
    // The geometry has to be set first, because the room is taken from it.
    fitText(c.writeModeBox, {QStringLiteral("Rewrite"), QStringLiteral("Insert")});
    constexpr int LabelGap = 2;
    // The label may use what lies between its left edge and the combo box, less the gap: 122 - 8 -
    // 2 = 112 pixels. The combo box must be placed before this line.
    fitStatusLabel(c.characterLabel, c.writeModeBox->x() - c.characterLabel->x() - LabelGap);
    c.colourLabel = label(c.statusBar, 199, 8, QStringLiteral("Color:"));
    c.activeSwatch = image(c.statusBar, 232, 6, 49, 17);
    c.undoButton = new QToolButton(c.statusBar);
    c.undoButton->setGeometry(298, 1, 22, 22);
    c.undoButton->setIcon(arrowIcon(false));
    c.undoButton->setAutoRaise(true);
    c.redoButton = new QToolButton(c.statusBar);
    c.redoButton->setGeometry(326, 1, 22, 22);
    c.redoButton->setIcon(arrowIcon(true));
    c.redoButton->setAutoRaise(true);
    c.megaCopyButton = new QToolButton(c.statusBar);
    c.megaCopyButton->setGeometry(426, 4, 89, 21);
    c.megaCopyButton->setText(QStringLiteral("Mega Copy"));
    c.megaCopyButton->setToolTip(QStringLiteral("Toggle MegaCopy Mode"));
    // Makes the button stay down after a click, so it shows whether the mode is on.
    c.megaCopyButton->setCheckable(true);

    // A child of the window, not of the status bar, though it lies within the bar's area. It must
    // be made after the bar, or the bar would cover it.
    c.duplicatesBox = new QCheckBox(QStringLiteral("DUP"), window);
    c.duplicatesBox->setGeometry(366, 183, 48, 17);
    c.duplicatesBox->setToolTip(QStringLiteral("Show duplicate characters within font"));
    c.duplicatesBox->setFocusPolicy(Qt::TabFocus);

    c.panelImage = image(window, PanelArea, 2);

    c.aboutPicture = image(window, 536, 136, 512, 128);
    c.aboutPicture->setCursor(Qt::PointingHandCursor);
    // Showing a window also shows its children, except those hidden explicitly. Without this call
    // the picture would appear together with the window; the same holds for the other controls
    // hidden below.
    c.aboutPicture->hide();

    c.recolourPanel = panel(window, 544, 8, 153, 97);
    c.recolourList1 = new QListWidget(c.recolourPanel);
    c.recolourList1->setGeometry(8, 8, 65, 65);
    c.recolourList2 = new QListWidget(c.recolourPanel);
    c.recolourList2->setGeometry(80, 8, 65, 65);
    c.recolourSwatch1 = image(c.recolourPanel, 16, 77, 49, 17);
    c.recolourSwatch2 = image(c.recolourPanel, 88, 77, 49, 17);
    c.recolourPanel->hide();

    c.enterTextButton =
        button(window, 520, 416, 89, 25, QStringLiteral("Enter text"),
               QStringLiteral("Text to clipboard, hold SHIFT while clicking to inverse"));
    c.enterTextButton->setEnabled(false);
    c.fortyColumnsBox = new QCheckBox(QStringLiteral("40 Bytes"), window);
    c.fortyColumnsBox->setGeometry(696, 422, 66, 17);
    c.fortyColumnsBox->setToolTip(QStringLiteral("Switch between 32 and 40 byte screen width"));
    // Comes after setGeometry, since the room for the caption is worked out from the box's size.
    fitText(c.fortyColumnsBox, {c.fortyColumnsBox->text()});
    c.fortyColumnsBox->setFocusPolicy(Qt::TabFocus);
    c.usageBox = new QCheckBox(QStringLiteral("Usage"), window);
    c.usageBox->setGeometry(616, 422, 66, 17);
    c.usageBox->setToolTip(QStringLiteral("Show how often the view uses each character"));
    fitText(c.usageBox, {c.usageBox->text()});
    c.usageBox->setFocusPolicy(Qt::TabFocus);
    c.clearViewButton = button(window, 768, 416, 89, 25, QStringLiteral("Clear View"));
    c.loadViewButton = button(window, 864, 416, 89, 25, QStringLiteral("Load View"));
    c.saveViewButton = button(window, 960, 416, 89, 25, QStringLiteral("Save View"));
    c.viewCharacterLabel = label(window, 525, 444, QStringLiteral("Char: Font1 $00 #0"));
    // Made with an empty text and sized for it, so whatever fills the label later also has to
    // adjust its size.
    c.usageLabel = label(window, 644, 444, QString());
    c.usageLabel->hide();
    // The strip right of that label is the one place where a note after a save covers
    // none of the artwork; made later, the note lies over the usage label for its few
    // seconds.
    new ConfirmationNote(window, QRect(640, 444, 408, 21));

    c.undoDebugList = new QListWidget(window);
    c.undoDebugList->setGeometry(624, 128, 219, 198);
    c.undoDebugList->addItem(QStringLiteral("todo:"));
    c.undoDebugList->hide();

    // The timers only get their intervals here, in milliseconds; none of them runs until something
    // starts it.
    c.aboutTimer = new QTimer(window);
    c.aboutTimer->setInterval(5000);
    c.duplicatesTimer = new QTimer(window);
    c.duplicatesTimer->setInterval(100);
    c.undoDebugTimer = new QTimer(window);
    c.undoDebugTimer->setInterval(10);

    // Has to stay behind the last control made, because it reads the finished struct.
    nameControls(c);
    return c;
}

// Turns each table row into an action that the window owns, stores it in its member of `a`, files
// it into groups and ties it to its button, if it has one. `c` must come from buildMainLayout, as
// the buttons are used straight away. The order of the rows is also the order within the groups.
MainActions buildMainActions(QWidget *window, const MainControls &c)
{
    MainActions a;
    struct ActionEntry
    {
        // Address of the member of `a` that receives the new action. It points into the local
        // struct and is used only before the function returns.
        QAction **action;
        const char *name;
        const char *hint;
        // An empty sequence means the action has no key and is reached through its button.
        QKeySequence key;
        // Independent of normalModeOnly: rotateLeft is in both groups. An action has a single
        // enabled state, so code that switches one group has to consider the other.
        bool textModeOnly;
        // Null for an action without a button tied to it here.
        QAbstractButton *button;
        // Chooses between two groups: true files the action under normalModeOnly, false under
        // clipboardActions. The latter therefore also holds undo, quit and the view actions, not
        // just copy and paste.
        bool normalModeOnly;
    };
    const ActionEntry entries[] = {
        {&a.previousCharacter, "previousCharacter", "", QKeySequence(Qt::Key_Comma), false, nullptr, true},
        {&a.nextCharacter, "nextCharacter", "", QKeySequence(Qt::Key_Period), false, nullptr, true},
        {&a.rotateLeft, "rotateLeft", "Rotate Left (R)", QKeySequence(Qt::Key_R), true, c.rotateLeftButton,
         true},
        {&a.rotateRight, "rotateRight", "Rotate Right (Shift+R)",
         QKeySequence(Qt::SHIFT | Qt::Key_R), true, c.rotateRightButton, true},
        {&a.mirrorHorizontal, "mirrorHorizontal", "Horizontal Mirror (M)",
         QKeySequence(Qt::Key_M), false, c.mirrorHorizontalButton, true},
        {&a.mirrorVertical, "mirrorVertical", "Vertical Mirror (Shift+M)",
         QKeySequence(Qt::SHIFT | Qt::Key_M), false, c.mirrorVerticalButton, true},
        {&a.colour1, "colour1", "", QKeySequence(Qt::Key_1), false, nullptr, true},
        {&a.colour2, "colour2", "", QKeySequence(Qt::Key_2), false, nullptr, true},
        {&a.colour3, "colour3", "", QKeySequence(Qt::Key_3), false, nullptr, true},
        {&a.shiftLeft, "shiftLeft", "Shift Left", QKeySequence(), false, c.shiftLeftButton, true},
        {&a.shiftRight, "shiftRight", "Shift Right", QKeySequence(), false, c.shiftRightButton, true},
        {&a.shiftUp, "shiftUp", "Shift Up", QKeySequence(), false, c.shiftUpButton, true},
        {&a.shiftDown, "shiftDown", "Shift Down", QKeySequence(), false, c.shiftDownButton, true},
        {&a.invert, "invert", "Invert (i)", QKeySequence(Qt::Key_I), true, c.invertButton, true},
        {&a.clear, "clear", "clear", QKeySequence(), false, c.clearButton, true},
        {&a.restoreDefault, "restoreDefault", "Restore Default", QKeySequence(), false, c.restoreDefaultButton,
         true},
        {&a.restoreSaved, "restoreSaved", "Restore Last Saved", QKeySequence(), false,
         c.restoreSavedButton, true},
        {&a.copy, "copy", "Copy To Clipboard",
         QKeySequence(Qt::CTRL | Qt::Key_C), false, c.copyButton, false},
        {&a.paste, "paste", "Paste From Clipboard",
         QKeySequence(Qt::CTRL | Qt::Key_V), false, c.pasteButton, false},
        {&a.escape, "escape", "", QKeySequence(Qt::Key_Escape), false, nullptr,
         false},
        {&a.undo, "undo", "Undo Font Change", QKeySequence(Qt::CTRL | Qt::Key_Z), false,
         c.undoButton, false},
        {&a.redo, "redo", "Redo Font Change", QKeySequence(Qt::CTRL | Qt::Key_Y), false,
         c.redoButton, false},
        {&a.runView, "runView", "Run the view in an emulator (F9)", QKeySequence(Qt::Key_F9),
         false, nullptr, false},
        {&a.openManual, "openManual", "Open the manual (F1)", QKeySequence(Qt::Key_F1), false,
         nullptr, false},
        {&a.saveView, "saveView", "Save View (Ctrl+S)", QKeySequence(Qt::CTRL | Qt::Key_S), false,
         nullptr, false},
        {&a.loadView, "loadView", "Load View (Ctrl+O)", QKeySequence(Qt::CTRL | Qt::Key_O), false,
         nullptr, false},
        {&a.quit, "quit", "Quit (Ctrl+Q)", QKeySequence(Qt::CTRL | Qt::Key_Q), false, nullptr,
         false},
        {&a.compact, "compact", "Compact (Ctrl+K)", QKeySequence(Qt::CTRL | Qt::Key_K), false,
         nullptr, true},
    };
    for (const ActionEntry &s : entries) {
        auto *action = new QAction(QString::fromLatin1(s.name), window);
        action->setObjectName(QString::fromLatin1(s.name));
        action->setToolTip(QString::fromLatin1(s.hint));
        action->setShortcut(s.key);
        // The key works wherever the focus is within the window, so no particular control has to
        // be active.
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut takes effect only once its action is added to a widget; having the window as
        // parent is not enough.
        window->addAction(action);
        *s.action = action;
        (s.normalModeOnly ? a.normalModeOnly : a.clipboardActions).push_back(action);
        if (s.textModeOnly)
            a.textModeOnly.push_back(action);
        if (s.button) {
            // Replaces any hint the button had, so the button and its action show the same text,
            // including the key where the hint names it.
            s.button->setToolTip(action->toolTip());
            // Not a tool button's default action: Qt sets a default action's icon, text and
            // hint again on every change of the action, and the undo buttons change with
            // nearly every press of the pixel editor.
            QObject::connect(s.button, &QAbstractButton::clicked, action, &QAction::trigger);
            // Only changes are passed on. The two agree from the start because these buttons and
            // new actions both begin enabled; a button created disabled would stay so until its
            // action changes.
            QObject::connect(action, &QAction::enabledChanged, s.button, &QAbstractButton::setEnabled);
        }
    }
    // These buttons have no hint of their own; theirs names the key.
    c.saveViewButton->setToolTip(a.saveView->toolTip());
    // The loop above fills a.loadView, so these lines must follow it. They copy only the hint:
    // clicks on these buttons are not connected to the actions here, nor is their enabled state.
    c.loadViewButton->setToolTip(a.loadView->toolTip());
    c.quitButton->setToolTip(a.quit->toolTip());
    return a;
}
