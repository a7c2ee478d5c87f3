#pragma once

#include "Document.h"
#include "InputLoad.h"

#include <QImage>

// The editor's document after a start without arguments and one load, as the commands
// see it.
struct Session
{
    glyphor::Document doc;
    glyphor::InputLoad load;
};

// The carried default view with its fonts, colours and names; writes no working file.
Session startSession();
// The start with `fileName` loaded as Load 1 (fonts) or Load View (views) would load it.
glyphor::Result<Session> openSession(const QString &fileName);

QImage sessionPanel(const Session &session);
// The columns shown, 16 pixels a cell, all 26 rows.
QImage sessionView(const Session &session, const QImage &panel);
