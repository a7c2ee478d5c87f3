#include "WindowServices.h"

#include "Desktop.h"
#include "EditorDocument.h"

void showViewLoadProblem(WindowServices &window, const glyphor::ViewLoad &load)
{
    using Outcome = glyphor::ViewLoad::Outcome;
    switch (load.outcome) {
    case Outcome::Failed:
        window.showError(load.message);
        break;
    case Outcome::Refused:
        window.inform(load.message);
        break;
    case Outcome::TooNew:
        desktop().inform(window.dialogParent(), QStringLiteral("Error"), load.message,
                         Desktop::Icon::Error);
        break;
    case Outcome::Loaded:
    case Outcome::Skipped:
        break;
    }
}

void showViewStartProblem(WindowServices &window, const glyphor::ViewLoad &load,
                          const QString &fileName, const QString &then)
{
    const QString text =
        glyphor::Message{load.message, fileName, load.messageNamesFile}.named() + u'.' + then;
    if (load.outcome == glyphor::ViewLoad::Outcome::Failed)
        window.showError(text);
    else
        window.inform(text);
}
