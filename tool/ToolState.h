#pragma once

#include "FontBuffer.h"
#include "Palette.h"
#include "View.h"

#include <QImage>
#include <QString>
#include <QStringList>

// What the editor holds after a start without arguments and one load, as far as the
// commands need it.
struct ToolState
{
    TFontBuffer ft{};
    TViewBuffer vw{};
    TLineFonts chsline{};
    // The registers as the editor keeps and saves them: after the load and the hue rule
    // of register 0 that the colour panel's redraw applies.
    TColorRegisters cpal{};
    // The registers the font panel was painted with. The editor paints the panel right
    // after a load, before that redraw, so a register 0 from a view file shows its own
    // hue in the panel, the view and a bitmap export until the panel is painted again.
    TColorRegisters paintedCpal{};
    bool gfx = false;
    bool fortyColumns = false;
    QString fname1, fname2;
    TMyPalette palette{};

    int viewWidth() const { return fortyColumns ? 40 : 32; }
    TRegisterColors paintColors() const { return RegisterColors(palette, paintedCpal); }
};

enum class InputKind
{
    Font,
    DualFont,
    AtrView,
    Vf2,
    Vfn,
    Dat
};

// By the extension, in any case; false for a name that no loader takes.
bool InputKindOf(const QString &fileName, InputKind *kind);
bool IsViewKind(InputKind kind);

struct LoadOutcome
{
    bool ok = false;
    QString error;        // names the file and the reason
    QStringList warnings; // each names the file
    QString description;  // what the file is, for a person
    qint64 fileSize = 0;
};

// The carried default view with its fonts, colours and names; writes no working file.
ToolState StartState();

// Loads a file into the state as the editor's "Load 1" (fonts) or "Load View" (views)
// does; on failure nothing has changed.
LoadOutcome LoadInput(ToolState &state, const QString &fileName, InputKind kind);

QImage PanelImage(const ToolState &state);
// The columns shown, 16 pixels a cell, all 26 rows.
QImage ViewImage(const ToolState &state, const QImage &panel);
