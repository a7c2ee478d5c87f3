#pragma once

#include <QString>

class TMainForm;

// Load View and Save View: view files with their colours, mode, width and fonts, the older
// binary views and raw screen data.
class ViewFilesPart
{
public:
    explicit ViewFilesPart(TMainForm &window);

    enum class TViewLoad
    {
        Loaded,  // applied
        Skipped, // a version too old to read: nothing changed, without a message
        Refused, // broken: its message was shown and nothing changed
        Failed,  // unreadable: the error was shown and nothing changed
    };
    TViewLoad LoadViewFile(const QString &filename, bool forceLoadFont);
    // Every picture that shows the fonts, the view or the colours.
    void redrawAfterViewLoad();

    void b_lviewClick();
    void b_sviewClick();
    void loadViewFromFile(const QString &fileName); // "Load View" of a chosen file
    // A PNG, BMP, JPEG or GIF picture of a screen, cut into fonts and a view.
    static bool isScreenPicture(const QString &fileName);
    void loadScreenPicture(const QString &fileName);
    // The view as the machine shows it, in the emulator the user named.
    void runViewInEmulator();

private:
    TMainForm &w;
};
