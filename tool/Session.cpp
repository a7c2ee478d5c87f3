#include "Session.h"

#include "DocumentFiles.h"
#include "FontPanel.h"
#include "StartedDocument.h"
#include "ViewRender.h"

using namespace glyphor;

Session startSession()
{
    Session s;
    s.doc = glyphor::startedDocument();
    return s;
}

glyphor::Result<Session> openSession(const QString &fileName)
{
    Session s = startSession();
    // The command line was checked, so the kind is known.
    const auto kind = glyphor::inputKindOf(fileName).value_or(glyphor::InputKind::Font);
    const glyphor::Result<glyphor::InputLoad> loaded = glyphor::loadInput(s.doc, fileName, kind);
    if (!loaded)
        return loaded.error();
    s.load = loaded.value();
    glyphor::Result<Session> done(s);
    for (const glyphor::Message &w : loaded.warnings())
        done.warn(w);
    return done;
}

QImage sessionPanel(const Session &session)
{
    QImage panel = newPanelImage();
    drawFontPanel(panel, session.doc.fonts, session.doc.registerColours(), session.doc.fourColour);
    return panel;
}

QImage sessionView(const Session &session, const QImage &panel)
{
    QImage view = newViewImage();
    drawView(view, panel, session.doc.viewCells, session.doc.lineFonts);
    return view.copy(0, 0, session.doc.viewWidth() * CellSize, ViewHeight);
}
