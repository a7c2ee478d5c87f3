#pragma once

#include "Document.h"
#include "InputLoad.h"

#include <QImage>

// The editor's document after a start without arguments and one load, as the commands
// see it.
struct Session
{
    glyphor::Document doc;
    // The registers the font panel was painted with. The editor paints the panel right
    // after a load, before the colour panel's redraw gives register 0 the background's
    // hue, so a register 0 from a view file shows its own hue in the panel, the view and
    // a bitmap export until the panel is painted again.
    glyphor::ColorRegisters paintedRegisters{};
    glyphor::InputLoad load;

    glyphor::RegisterColors paintColors() const
    {
        return glyphor::registerColors(doc.palette, paintedRegisters);
    }
};

// The carried default view with its fonts, colours and names; writes no working file.
Session startSession();
// The start with `fileName` loaded as Load 1 (fonts) or Load View (views) would load it.
glyphor::Result<Session> openSession(const QString &fileName);

QImage sessionPanel(const Session &session);
// The columns shown, 16 pixels a cell, all 26 rows.
QImage sessionView(const Session &session, const QImage &panel);
