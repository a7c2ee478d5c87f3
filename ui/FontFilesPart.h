#pragma once

#include "FontFile.h"

#include <QString>

class QWidget;
class WindowServices;
struct MainControls;

namespace glyphor {
class EditorDocument;
}

// The file panel: New, loading and saving each font, and restoring the selected
// character from the standard font or from the font's own file. It owns nothing the
// document does not; it needs the document and the window's services.
class FontFilesPart
{
public:
    FontFilesPart(glyphor::EditorDocument &editor, WindowServices &window, const MainControls &c);

    // Save 1 or Save 2 to the font's own name, with the message of a failure.
    bool saveFont(glyphor::FontSlot slot);
    // The font's own file only where there is none yet: the working file "Default.fnt"
    // may hold the user's drawing.
    bool saveFontWhenMissing(glyphor::FontSlot slot);
    // Load 1, Load 2 or a dual font of a chosen file, with the messages of a failed or
    // short read.
    bool loadFontFile(const QString &fileName, glyphor::FontSlot slot);

    void onLoad1Clicked();
    void onLoad2Clicked();
    void onSave1Clicked();
    void onSave2Clicked();
    void onSave1AsClicked();
    void onSave2AsClicked();
    void onNewClicked();
    // The working copy of the default view with its fonts, or the carried one when the copy
    // gives nothing (said once); font 1 is then saved where its file is missing.
    void startFromDefaultView();
    void onRestoreDefaultClicked();
    void onRestoreSavedClicked();

private:
    void saveAs(glyphor::FontSlot slot, const QString &filter, QWidget *pressed);
    void saveToOwnName(glyphor::FontSlot slot, QWidget *pressed);
    QString fileNameOf(glyphor::FontSlot slot) const;
    void showRestored(const glyphor::Status &restored);

    glyphor::EditorDocument &editor;
    WindowServices &window;
    QWidget *save1Button, *save2Button, *save1AsButton, *save2AsButton;
};
