#pragma once

#include <Qt>

// The modifier keys and mouse buttons held with a mouse event, as the handlers read them.
struct PointerState
{
    Qt::KeyboardModifiers keys;
    Qt::MouseButtons buttons;
    bool doubleClick = false;
    bool shift() const { return keys.testFlag(Qt::ShiftModifier); }
    bool ctrl() const { return keys.testFlag(Qt::ControlModifier); }
    bool holds(Qt::MouseButton b) const { return buttons.testFlag(b); }
};
