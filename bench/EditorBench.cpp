// The editor's own handlers, called directly on a window of the offscreen platform.
#include "ColourPicker.h"
#include "ImageView.h"
#include "MainWindow.h"

#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The editor writes its working files into the current folder.
class WorkingFolder
{
public:
    WorkingFolder() { QDir::setCurrent(dir.path()); }
    ~WorkingFolder() { QDir::setCurrent(previous); }
    QString path() const { return dir.path(); }

private:
    QString previous = QDir::currentPath();
    QTemporaryDir dir;
};

// Started without arguments, on the default view, and painted once.
std::unique_ptr<MainWindow> startEditor()
{
    auto editor = std::make_unique<MainWindow>(QStringList());
    editor->show();
    QApplication::processEvents();
    return editor;
}

// A left press on the top-left pixel of the character: in "Rewrite" every press toggles
// it, so the stored byte really changes each time. The selection after start-up is
// character 0, the space that fills nearly the whole default view.
void pixelEdit(benchmark::State &state, bool dupChecked)
{
    WorkingFolder folder;
    const auto editor = startEditor();
    editor->findChild<QCheckBox *>(QStringLiteral("duplicatesBox"))->setChecked(dupChecked);
    for (auto _ : state) {
        editor->pixelEditor().onPixelEditorPressed(Qt::LeftButton, {}, 5, 5);
        editor->pixelEditor().onPixelEditorReleased();
    }
}

void BM_PixelEdit(benchmark::State &state)
{
    pixelEdit(state, false);
}
BENCHMARK(BM_PixelEdit);

void BM_PixelEditDupChecked(benchmark::State &state)
{
    pixelEdit(state, true);
}
BENCHMARK(BM_PixelEditDupChecked);

// A new colour for one register, as the picker gives it, with the whole redraw that follows.
void BM_FullRefresh(benchmark::State &state)
{
    WorkingFolder folder;
    const auto editor = startEditor();
    int round = 0;
    for (auto _ : state) {
        const int k = round % 6;
        ++round;
        editor->editor().setRegister(k, quint8(editor->document().registers[size_t(k)] + 0x13));
    }
}
BENCHMARK(BM_FullRefresh);

// The view widget painted into the window's backing store, each round synchronously, as
// the window paints it when it is shown or the view changes; the about picture hidden, as
// it is five seconds after the start.
void paintView(benchmark::State &state, bool fortyColumns)
{
    WorkingFolder folder;
    const auto editor = startEditor();
    editor->findChild<QPushButton *>(QStringLiteral("aboutButton"))->click();
    if (fortyColumns)
        editor->editor().setFortyColumns(true);
    QApplication::processEvents();
    auto *view = editor->findChild<ImageView *>(QStringLiteral("viewImage"));
    QPaintDevice *device = editor->backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) {
        state.SkipWithError("the backing store holds no image");
        return;
    }
    QImage &store = *static_cast<QImage *>(device);
    const QRect shown = QRect(view->imageTopLeft(), view->shownSize()) & editor->rect();
    // A colour the view never shows: a paint that is skipped leaves it.
    QPainter(&store).fillRect(shown, QColor(0x12, 0x34, 0x56));
    for (auto _ : state)
        view->repaint();
    const QImage expected = view->shownImage().copy(shown.translated(-view->imageTopLeft()));
    if (store.copy(shown).convertToFormat(expected.format()) != expected)
        state.SkipWithError("the backing store does not show the view");
}

void BM_PaintView(benchmark::State &state)
{
    paintView(state, false);
}
BENCHMARK(BM_PaintView);

void BM_PaintViewForty(benchmark::State &state)
{
    paintView(state, true);
}
BENCHMARK(BM_PaintViewForty)->Name("BM_PaintView/forty");

// From creating the window in an empty folder to the end of its first paint.
void BM_Startup(benchmark::State &state)
{
    WorkingFolder folder;
    startEditor(); // the font database and style load once per process
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString empty = QStringLiteral("start%1").arg(round++);
        QDir(folder.path()).mkdir(empty);
        QDir::setCurrent(QDir(folder.path()).filePath(empty));
        state.ResumeTiming();
        auto editor = startEditor();
        state.PauseTiming();
        editor.reset();
        QDir::setCurrent(folder.path());
        QDir(QDir(folder.path()).filePath(empty)).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

} // namespace
