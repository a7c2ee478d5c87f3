#pragma once

#include <QtGlobal>

// Writes each of `count` pixels twice, side by side: `to` receives 2 * count pixels. The
// window shows the view this way, a line of the machine's pixels at a time.
void doublePixels(quint32 *to, const quint32 *from, int count);
