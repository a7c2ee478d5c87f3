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
// character from the standard font or from the font's own file.
class FontFilesPart
{
public:
    FontFilesPart(glyphor::EditorDocument &editor, WindowServices &window, const MainControls &c);

    // Save 1 or Save 2 to the font's own name, with the message of a failure.
    bool Save_font(glyphor::FontSlot slot);
    // The font's own file only where there is none yet: the working file "Default.fnt"
    // may hold the user's drawing.
    bool saveFontWhenMissing(glyphor::FontSlot slot);
    // Load 1, Load 2 or a dual font of a chosen file, with the messages of a failed or
    // short read.
    bool loadFontFile(const QString &fileName, glyphor::FontSlot slot);

    void b_load1Click();
    void b_load2Click();
    void b_save1Click();
    void b_save2Click();
    void b_save1asClick();
    void b_save2asClick();
    void b_newClick();
    void b_resdClick();
    void b_ressClick();

private:
    void saveAs(glyphor::FontSlot slot, const QString &filter, QWidget *pressed);
    void saveToOwnName(glyphor::FontSlot slot, QWidget *pressed);
    QString fileNameOf(glyphor::FontSlot slot) const;
    void showRestored(const glyphor::Status &restored);

    glyphor::EditorDocument &editor;
    WindowServices &window;
    QWidget *b_save1, *b_save2, *b_save1as, *b_save2as;
};
