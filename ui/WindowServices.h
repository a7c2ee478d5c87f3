#pragma once

#include "Desktop.h"

#include <QString>

class QWidget;

namespace glyphor {
struct ViewLoad;
}

// What the main window offers its parts: questions and messages under the application's
// title, the parent of their dialogs, and the groups of actions that the modes turn off.
class WindowServices
{
public:
    virtual ~WindowServices() = default;

    // Yes/No, true on Yes; questions that would lose work give No to Return.
    virtual bool ask(const QString &question, Desktop::Answer defaultAnswer) = 0;
    virtual void inform(const QString &text) = 0;
    virtual void showError(const QString &text) = 0;
    virtual QWidget *dialogParent() = 0;
    // The actions that Mega Copy mode turns off, and those of text-mode pixels only.
    virtual void enableNormalModeActions(bool enabled) = 0;
    virtual void enableTextModeActions(bool enabled) = 0;
};

// The message of a view load that gave nothing: an error, or information for a broken file.
void showViewLoadProblem(WindowServices &window, const glyphor::ViewLoad &load);
// The same for a view that a start could not take, whatever the reason, naming the file
// once and followed by `then`, which says how the start goes on.
void showViewStartProblem(WindowServices &window, const glyphor::ViewLoad &load,
                          const QString &fileName, const QString &then);
