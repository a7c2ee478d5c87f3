#pragma once

#include <QString>

class QWidget;
class WindowServices;
struct MainControls;

namespace glyphor {
class EditorDocument;
}

// Load View and Save View: view files with their colours, mode, width and fonts, the older
// binary views, raw screen data and pictures of a screen; and the view in an emulator. It
// owns the emulators it starts; it needs the document and the window's services.
class ViewFilesPart
{
public:
    ViewFilesPart(glyphor::EditorDocument &editor, WindowServices &window, const MainControls &c);
    // Ends the emulators still running, while the window that reports on them exists.
    ~ViewFilesPart();

    void onLoadViewClicked();
    void onSaveViewClicked();
    void loadViewFromFile(const QString &fileName); // "Load View" of a chosen file
    // A picture of a screen, cut into fonts and a view.
    void loadScreenPicture(const QString &fileName);
    // The view as the machine shows it, in the emulator the user named.
    void runViewInEmulator();

private:
    glyphor::EditorDocument &editor;
    WindowServices &window;
    QWidget *loadViewButton, *saveViewButton;
    QWidget *emulatorOwner; // the window, which the emulators' processes belong to
};
