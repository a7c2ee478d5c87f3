// Files dropped on the window load as the matching button loads them.
#include "Main.h"

#include "FontPanel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

// Sorts a drag by the number of files, the extension and the position, then loads the file that
// was dropped. dropAction holds these rules, and both dragMoveEvent and dropEvent ask it, so what
// the pointer promises while moving is what the drop does. dragEnterEvent looks just for urls and
// leaves the finer answer to the moves. dropEvent passes fonts to loadFontFile and views to
// loadViewFromFile.
TMainForm::TDrop TMainForm::dropAction(const QMimeData *data, QPoint windowPos,
                                       QString *file) const
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls()[0].isLocalFile())
        return TDrop::None;
    const QString name = data->urls()[0].toLocalFile();
    const QString extension = QFileInfo(name).suffix().toLower();
    // Written before the extension is judged, so a caller may rely on it only when the result is
    // not None.
    if (file)
        *file = name;
    if (extension == QStringLiteral("fn2"))
        return TDrop::Dual;
    if (extension == QStringLiteral("fnt")) {
        // Font 1 is the upper half of the panel, font 2 the lower.
        const QPoint p = windowPos - I_fn->imageTopLeft();
        if (p.x() < 0 || p.x() >= PanelWidth || p.y() < 0 || p.y() >= PanelHeight)
            return TDrop::None;
        return p.y() < PanelHeight / 2 ? TDrop::Font1 : TDrop::Font2;
    }
    for (const char *view : {"atrview", "vf2", "vfn", "dat"})
        if (extension == QLatin1String(view))
            return TDrop::View;
    return TDrop::None;
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    // A font may still be dragged onto the panel from elsewhere in the window.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dragMoveEvent(QDragMoveEvent *event)
{
    if (dropAction(event->mimeData(), event->position().toPoint(), nullptr) != TDrop::None)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    QString file;
    const TDrop action = dropAction(event->mimeData(), event->position().toPoint(), &file);
    if (action == TDrop::None)
        return;
    event->acceptProposedAction();
    switch (action) {
    case TDrop::Font1:
    case TDrop::Font2:
    case TDrop::Dual:
        // The number is 0 for font 1, 1 for font 2 and 2 for a dual file. A .fnt on the lower half
        // is Font2 and loads as 1.
        if (loadFontFile(file, action == TDrop::Font1 ? 0 : action == TDrop::Font2 ? 1 : 2))
            CheckDuplicate();
        break;
    case TDrop::View:
        loadViewFromFile(file);
        break;
    case TDrop::None:
        break;
    }
}
