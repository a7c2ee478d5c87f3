/*
 * Sends synthetic drag and drop events to the main window and checks which files it takes at which
 * point. The helper `drop` plays the whole gesture and reports whether the window accepted the
 * move. Single fonts need a half of the font panel and pictures need the view, while dual fonts
 * and view files are tried at a point where neither of those would load.
 */
#include "ViewFile.h"

#include "support/EditorFixture.h"
#include "support/ScreenPictures.h"

#include <QDropEvent>
#include <QMimeData>

using namespace glyphor;

namespace {

// Drops a file at a point of the window, as a file manager would.
bool drop(MainWindow &e, const QString &file, QPoint at)
{
    // `sendEvent` delivers at once, so this stack object outlives the events that point to it. A
    // refused move ends the gesture without a drop event.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&e, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&e, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&e, &dropped);
    return true;
}

// The first two points differ only in height and fall on the two halves of the font panel; the
// third lies outside it.
const QPoint fontOneHalf(100, 208 + 40), fontTwoHalf(100, 208 + 200), view(700, 300);

} // namespace

using DragDrop = EditorTest;

TEST_F(DragDrop, FontsLoadIntoTheHalfTheyAreDroppedOn)
{
    MainWindow &e = start();
    const QString a = path(QStringLiteral("a.fnt")), b = path(QStringLiteral("b.fnt"));
    writeTestFile(a, patternBytes(1024, 1));
    writeTestFile(b, patternBytes(1024, 2));
    EXPECT_TRUE(drop(e, a, fontOneHalf));
    EXPECT_TRUE(drop(e, b, fontTwoHalf));
    EXPECT_EQ(fontBytes(0, 1024), patternBytes(1024, 1));
    EXPECT_EQ(fontBytes(1024, 1024), patternBytes(1024, 2));
    EXPECT_EQ(e.document().fontFile1, a);
    EXPECT_EQ(e.document().fontFile2, b);
    EXPECT_TRUE(e.windowTitle().endsWith(QStringLiteral(" - a.fnt/b.fnt")));
    EXPECT_TRUE(undo(e)->isEnabled());
    // A single font dropped beside the panel is not taken.
    EXPECT_FALSE(drop(e, a, view));
}

TEST_F(DragDrop, DualFontsAndViewsLoadAnywhere)
{
    MainWindow &e = start();
    const QString dual = path(QStringLiteral("game.FN2"));
    writeTestFile(dual, patternBytes(2048, 3));
    EXPECT_TRUE(drop(e, dual, view));
    EXPECT_EQ(fontBytes(0, 2048), patternBytes(2048, 3));
    // Only one path was dropped, and the second font's name is derived from it: game.FN2 gives
    // game2.fnt in the same folder.
    EXPECT_EQ(e.document().fontFile2, path(QStringLiteral("game2.fnt")));

    glyphor::Document state;
    state.viewCells[0] = 0x21;
    state.lineFonts.fill(1);
    const QString file = path(QStringLiteral("v.atrview"));
    ASSERT_TRUE(writeViewFile(file, state));
    EXPECT_TRUE(drop(e, file, fontOneHalf));
    EXPECT_EQ(fake.messages.back().caption, QStringLiteral("Load embedded fonts"));
    EXPECT_EQ(e.document().viewCells[0], 0x21);
    EXPECT_EQ(fontBytes(0, 2048), patternBytes(2048, 3)); // answered No
    EXPECT_FALSE(drop(e, path(QStringLiteral("notes.txt")), view));
}

TEST_F(DragDrop, PicturesOfScreensLoadWhenDroppedOnTheView)
{
    MainWindow &e = start();
    TestScreen screen;
    twoThemes(screen, 20, 3);
    const QString file = path(QStringLiteral("Screen.BMP"));
    ASSERT_TRUE(screenPicture(screen, 1).save(file, "BMP"));
    EXPECT_FALSE(drop(e, file, fontOneHalf));
    // The view must differ beforehand, or the match after the second drop would prove nothing.
    EXPECT_NE(e.document().viewCells, screen.viewCells);
    EXPECT_TRUE(drop(e, file, view));
    // Rendered pictures are compared, not cells, so a different encoding that looks the same
    // passes too.
    EXPECT_EQ(screenPicture(e.document(), 1), screenPicture(screen, 1));
    EXPECT_TRUE(fake.messages.empty());
}
