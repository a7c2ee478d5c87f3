// The README's picture of the view next to the emulated machine's screen of the same view:
//   glyphor-emulator-picture A8SCREEN OUT.png [VIEWFILE]
// The machine's colour values are painted with the editor's palette, each machine pixel
// 2 x 2 pixels as in the editor's view.
#include "A8Screen.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "FontPanel.h"
#include "InputLoad.h"
#include "StartedDocument.h"
#include "ViewExecutable.h"
#include "ViewRender.h"

#include <QPainter>

#include <cstdio>

using namespace glyphor;

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s A8SCREEN OUT.png [VIEWFILE]\n", argv[0]);
        return 2;
    }
    glyphor::Document doc = glyphor::startedDocument();
    if (argc == 4) {
        const QString view = QString::fromLocal8Bit(argv[3]);
        const auto kind = glyphor::inputKindOf(view);
        const glyphor::Result<glyphor::InputLoad> loaded =
            kind ? glyphor::loadInput(doc, view, *kind)
                 : glyphor::Message::naming(view + ": unknown kind");
        if (!loaded) {
            std::fprintf(stderr, "%s\n", qPrintable(loaded.error().named()));
            return 1;
        }
    }
    const Screen screen =
        runA8Screen(QString::fromLocal8Bit(argv[1]), glyphor::viewExecutable(doc));
    if (!screen.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(screen.error));
        return 1;
    }

    QImage panel = newPanelImage();
    drawFontPanel(panel, doc.fonts, doc.registerColours(), doc.fourColour);
    QImage view = newViewImage();
    drawView(view, panel, doc.viewCells, doc.lineFonts);
    view = view.copy(0, 0, doc.viewWidth() * CellSize, ViewHeight);

    QImage machine(VisibleRight - VisibleLeft, ScreenHeight, QImage::Format_RGB32);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = VisibleLeft; x < VisibleRight; ++x)
            machine.setPixel(x - VisibleLeft, y, doc.palette[screen.at(x, y)]);
    machine = machine.scaled(machine.width() * 2, machine.height() * 2);

    constexpr int Gap = 16;
    QImage out(view.width() + Gap + machine.width(), machine.height(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, (out.height() - view.height()) / 2, view);
    painter.drawImage(view.width() + Gap, 0, machine);
    painter.end();
    if (!out.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
