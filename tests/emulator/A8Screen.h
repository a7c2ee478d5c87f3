#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The emulator's picture: 384 x 240 colour values (hue * 16 + luminance), the playfield of
// normal width at x 32 to 351, a narrow one at x 64 to 319; the view program's two blank
// blocks put row 0 at line 16. The machine's visible border is x 24 to 359.
constexpr int ScreenWidth = 384, ScreenHeight = 240;
constexpr int NormalLeft = 32, NormalRight = 352;
constexpr int VisibleLeft = 24, VisibleRight = 360;
constexpr int FirstLine = 16;

struct Screen
{
    QByteArray values; // row by row, one colour value a pixel
    QByteArray memory; // what was asked for with the run
    QString error;     // empty when the machine ran and the picture was read

    quint8 at(int x, int y) const { return quint8(values[y * ScreenWidth + x]); }
};

// Runs an executable with the a8screen program and its `options`; `length` bytes of
// memory from `address` are read back after the last frame.
Screen runA8Screen(const QString &a8screen, const QByteArray &xex,
                   const QStringList &options = {}, quint16 address = 0, int length = 0);

// Boots the machine's BASIC with `folder` as its H: device, types `typed` from frame 30 on
// (after the prompt) and reads all 64 KB of memory back after `frames`.
constexpr int MemoryBytes = 0x10000;
Screen runBasic(const QString &a8screen, const QString &folder, const QString &typed, int frames);
