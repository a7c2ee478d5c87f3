// Wires the controls to their handlers and paints the frames over the panel and the view.
#include "Main.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Packs a press into the state the mouse handlers take: modifiers, held buttons and the
// double-click flag, in that order. Move and release callbacks build the same type from modifiers
// and buttons alone.
TShiftState shiftOf(const ImageView::Press &p)
{
    return {p.modifiers, p.buttons, p.doubleClick};
}

// A frame drawn inside its rectangle, combined with the pixels beneath so it shows on
// every colour.
void drawFrame(QPainter &painter, const TOverlay &frame, const QPen &pen,
               const QBrush &brush = Qt::NoBrush)
{
    // A hidden frame leaves the painter untouched, so the paint methods can pass every frame
    // without testing it first.
    if (!frame.visible)
        return;
    // Saved and restored around the frame because the paint methods draw a picture between frames,
    // and it must not inherit the combining mode, pen or brush.
    painter.save();
    // The result is the inverted pen colour XOR the pixel beneath. A red pen (255,0,0) inverts to
    // (0,255,255): over white it gives red, over black it gives cyan.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(pen);
    painter.setBrush(brush);
    // A pen 2 wide reaches 1 pixel to each side of its path, so the path is moved in by 1. For a
    // 20 by 20 frame at 0,0 the path runs from 1 to 19 and the stroke fills 0 to 20, exactly the
    // rectangle.
    painter.drawRect(QRectF(frame.rect).adjusted(1, 1, -1, -1));
    painter.restore();
}

QPen framePen(QColor color, Qt::PenStyle style = Qt::SolidLine)
{
    // The width of 2 belongs with the 1 pixel inset in drawFrame, so change them together. The
    // square cap and miter join keep the corners sharp.
    QPen pen(color, 2, style, Qt::SquareCap, Qt::MiterJoin);
    return pen;
}

} // namespace

// Meant to run once, after the controls, actions and timers exist. A second call would connect
// each signal again and run its handler twice per click.
void TMainForm::connectHandlers()
{
    // The clicked signal carries a checked flag, which Qt drops because these handlers take no
    // argument. A handler that needs the state of its button has to read it from the button.
    auto onClick = [this](QAbstractButton *b, void (TMainForm::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, handler);
    };
    onClick(b_new, &TMainForm::b_newClick);
    onClick(b_load1, &TMainForm::b_load1Click);
    onClick(b_load2, &TMainForm::b_load2Click);
    onClick(b_save1, &TMainForm::b_save1Click);
    onClick(b_save2, &TMainForm::b_save2Click);
    onClick(b_save1as, &TMainForm::b_save1asClick);
    onClick(b_save2as, &TMainForm::b_save2asClick);
    onClick(b_about, &TMainForm::b_aboutClick);
    onClick(b_quit, &TMainForm::b_quitClick);
    onClick(b_gfx, &TMainForm::b_gfxClick);
    onClick(b_colorSwitch, &TMainForm::b_colorSwitchClick);
    onClick(b_colorSwSetup, &TMainForm::b_colorSwSetupClick);
    onClick(b_clrview, &TMainForm::b_clrviewClick);
    // A click signal comes from the user or from click(), not from setChecked(), so setting this
    // box in code does not run the handler.
    onClick(cb_dupes, &TMainForm::cb_dupesClick);
    onClick(b_lview, &TMainForm::b_lviewClick);
    onClick(b_exportBMP, &TMainForm::b_exportBMPClick);
    onClick(b_sview, &TMainForm::b_sviewClick);
    onClick(SpeedButtonMegaCopy, &TMainForm::SpeedButtonMegaCopyClick);
    // "Enter text" acts on the press, where the Shift key asks for inverse text.
    b_enterText->installEventFilter(this);
    // Unlike cb_dupes, this box uses toggled, which also fires when code changes its state with
    // setChecked().
    connect(CheckBox40bytes, &QCheckBox::toggled, this, &TMainForm::CheckBox40bytesClick);
    // Row changes made by keyboard or by code arrive here as well as mouse clicks, and the row is
    // -1 when the list has no current item.
    connect(lb_cs1, &QListWidget::currentRowChanged, this, &TMainForm::lb_cs1Click);
    connect(lb_cs2, &QListWidget::currentRowChanged, this, &TMainForm::lb_cs2Click);

    // The table holds handlers without arguments; an action whose handler needs a value is
    // connected separately below.
    const std::pair<QAction *, void (TMainForm::*)()> actions[] = {
        {Previous_char, &TMainForm::Previous_charExecute},
        {Next_char, &TMainForm::Next_charExecute},
        {Rotate_left, &TMainForm::Rotate_leftExecute},
        {Rotate_right, &TMainForm::Rotate_rightExecute},
        {Mirror_horizontal, &TMainForm::Mirror_horizontalExecute},
        {Mirror_vertical, &TMainForm::Mirror_verticalExecute},
        {Shift_left, &TMainForm::Shift_leftExecute},
        {Shift_right, &TMainForm::b_shrClick},
        {Shift_up, &TMainForm::b_shuClick},
        {Shift_down, &TMainForm::b_shdClick},
        {Invert, &TMainForm::b_invClick},
        {Clear, &TMainForm::b_clrClick},
        {Restore_default, &TMainForm::b_resdClick},
        {Restore_lastSaved, &TMainForm::b_ressClick},
        {Undo_Font, &TMainForm::Undo_FontExecute},
        {Clipboard_copy, &TMainForm::Clipboard_copyExecute},
        {Clipboard_paste, &TMainForm::b_pstClick},
        {EscapePressed, &TMainForm::EscapePressedExecute},
        {Redo_Font, &TMainForm::Redo_FontExecute},
    };
    for (const auto &[action, handler] : actions)
        connect(action, &QAction::triggered, this, handler);
    // SetColor needs an argument, so each action gets a lambda that supplies it: 2, 3 and 4 for
    // the three actions in turn.
    connect(Color1, &QAction::triggered, this, [this] { SetColor(2); });
    connect(Color2, &QAction::triggered, this, [this] { SetColor(3); });
    connect(Color3, &QAction::triggered, this, [this] { SetColor(4); });

    // Connecting a timer does not start it.
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connect(TimerDuplicates, &QTimer::timeout, this, &TMainForm::TimerDuplicatesTimer);
    connect(DebugTimer, &QTimer::timeout, this, &TMainForm::DebugTimerTimer);

    // The image views report the mouse through one callback per event, so a later assignment
    // replaces the handler instead of adding one. The lambdas hold a plain pointer to the form, so
    // they must not be called after it is gone.
    I_fn->onPress = [this](const ImageView::Press &p) {
        I_fnMouseDown(p.button, shiftOf(p), p.pos.x(), p.pos.y());
    };
    I_fn->onMove = [this](Qt::KeyboardModifiers keys, Qt::MouseButtons buttons, QPoint pos) {
        I_fnMouseMove({keys, buttons}, pos.x(), pos.y());
    };
    I_fn->onRelease = [this](Qt::MouseButton button, Qt::KeyboardModifiers keys,
                             Qt::MouseButtons buttons, QPoint pos) {
        I_fnMouseUp(button, {keys, buttons}, pos.x(), pos.y());
    };
    i_ch->onPress = [this](const ImageView::Press &p) {
        i_chMouseDown(p.button, shiftOf(p), p.pos.x(), p.pos.y());
    };
    i_ch->onMove = [this](Qt::KeyboardModifiers keys, Qt::MouseButtons buttons, QPoint pos) {
        i_chMouseMove({keys, buttons}, pos.x(), pos.y());
    };
    // All arguments are dropped, so releasing any button, anywhere, is handled the same way.
    i_ch->onRelease = [this](Qt::MouseButton, Qt::KeyboardModifiers, Qt::MouseButtons, QPoint) {
        i_chMouseUp();
    };
    Ic1->onPress = [this](const ImageView::Press &) { Ic1MouseDown(); };
    Ic2->onPress = [this](const ImageView::Press &) { Ic2MouseDown(); };
    // The handler gets no separate button argument; it can tell buttons apart only through the
    // packed state.
    i_col->onPress = [this](const ImageView::Press &p) {
        i_colMouseDown(shiftOf(p), p.pos.x(), p.pos.y());
    };
    i_abo->onPress = [this](const ImageView::Press &) { i_aboMouseDown(); };
    // Just the height of the press is passed on, so the horizontal position has no effect.
    i_chset->onPress = [this](const ImageView::Press &p) { i_chsetMouseDown(p.pos.y()); };
    i_view->onPress = [this](const ImageView::Press &p) {
        i_viewMouseDown(p.button, shiftOf(p), p.pos.x(), p.pos.y());
    };
    i_view->onMove = [this](Qt::KeyboardModifiers keys, Qt::MouseButtons buttons, QPoint pos) {
        i_viewMouseMove({keys, buttons}, pos.x(), pos.y());
    };
    i_view->onRelease = [this](Qt::MouseButton button, Qt::KeyboardModifiers keys,
                               Qt::MouseButtons buttons, QPoint pos) {
        i_viewMouseUp(button, {keys, buttons}, pos.x(), pos.y());
    };
    i_view->onLeave = [this] { i_viewMouseLeave(); };
    I_fn->onLeave = [this] {
        // Leaving the panel leaves the paste frame that follows the pointer.
        Shape2.visible = ImageMegacopy.visible = false;
        // Clearing the flags changes nothing on screen until the repaint requested here.
        I_fn->update();
    };
}

// The order matters: the picture covers what lies beneath it, and the blue frame comes last so
// that it combines with the picture instead of being hidden by it.
void TMainForm::paintPanelOverlay(QPainter &painter)
{
    drawFrame(painter, Shape1, framePen(Qt::red));
    // The hatching goes through the same combining mode as the outline, so what it covers still
    // shows through.
    drawFrame(painter, ShapeDupes, framePen(QColor(0, 255, 0), Qt::DotLine),
              QBrush(QColor(0, 255, 0), Qt::DiagCrossPattern));
    // Drawn at its own size from the top left corner; the size of the rectangle plays no part
    // here.
    if (ImageMegacopy.visible)
        painter.drawImage(ImageMegacopy.rect.topLeft(), megaCopyPicture);
    drawFrame(painter, Shape2, framePen(Qt::blue));
}

// Same order as on the panel, without the duplicates frame. Both methods draw the one shared
// megaCopyPicture, so the two previews cannot differ in content.
void TMainForm::paintViewOverlay(QPainter &painter)
{
    drawFrame(painter, Shape1v, framePen(Qt::red));
    if (ImageMegaCopyV.visible)
        painter.drawImage(ImageMegaCopyV.rect.topLeft(), megaCopyPicture);
    drawFrame(painter, Shape2v, framePen(Qt::blue));
}
