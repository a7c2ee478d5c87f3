#pragma once

#include "FontFile.h"

#include <QString>

class WindowServices;

namespace glyphor {
class EditorDocument;
}

// The file panel: New, loading and saving each font, and restoring the selected
// character from the standard font or from the font's own file.
class FontFilesPart
{
public:
    FontFilesPart(glyphor::EditorDocument &editor, WindowServices &window);

    // Save 1 or Save 2 to the font's own name, with the message of a failure.
    bool Save_font(glyphor::FontSlot slot);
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
    void saveAs(glyphor::FontSlot slot, const QString &filter);
    void restoreCharacter(const QString &fileName);

    glyphor::EditorDocument &editor;
    WindowServices &window;
};
