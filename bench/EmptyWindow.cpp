// What the editor's start-up is measured against: an empty Qt Widgets window, built and
// started as the editor is.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return app.exec();
}
