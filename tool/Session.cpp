#include "Session.h"

#include "DocumentFiles.h"
#include "FontPanel.h"
#include "StartedDocument.h"
#include "ViewRender.h"

using namespace glyphor;

Session StartSession()
{
    Session s;
    s.doc = glyphor::startedDocument();
    s.paintedCpal = s.doc.cpal;
    return s;
}

glyphor::Result<Session> OpenSession(const QString &fileName)
{
    Session s = StartSession();
    // The command line was checked, so the kind is known.
    const auto kind = glyphor::inputKindOf(fileName).value_or(glyphor::InputKind::Font);
    const glyphor::Result<glyphor::InputLoad> loaded = glyphor::loadInput(s.doc, fileName, kind);
    if (!loaded)
        return loaded.error();
    s.load = loaded.value();
    s.paintedCpal = s.doc.cpal;
    applyLuminanceRule(s.doc.cpal);
    glyphor::Result<Session> done(s);
    for (const glyphor::Message &w : loaded.warnings())
        done.warn(w);
    return done;
}

QImage PanelImage(const Session &session)
{
    QImage panel = newPanelImage();
    RedrawSet(panel, session.doc.ft, session.paintColors(), session.doc.gfx);
    return panel;
}

QImage ViewImage(const Session &session, const QImage &panel)
{
    QImage view = newViewImage();
    redrawview(view, panel, session.doc.vw, session.doc.chsline);
    return view.copy(0, 0, session.doc.viewWidth() * CellSize, ViewHeight);
}
