#include "ColourPicker.h"
#include "CarriedFiles.h"
#include "ExportDialog.h"
#include "ViewFile.h"

#include "support/EditorFixture.h"
#include "support/Fonts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

using namespace glyphor;

namespace {

const QString DefaultCaption =
    QStringLiteral("Atari Glyphor64 v1.5.3.66 - Default.fnt/Default.fnt");

void wheel(MainWindow &e, int delta, Qt::MouseButtons buttons = Qt::NoButton)
{
    QWheelEvent ev(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), buttons,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(panelImage(e), &ev);
}

} // namespace

using Startup = EditorTest;

TEST_F(Startup, WithoutArgumentsWritesTheWorkingFilesAndShowsTheDefaultView)
{
    MainWindow &e = start();
    EXPECT_EQ(readTestFile(path(QStringLiteral("default.atrview"))),
              readCarriedFile(CarriedFile::DefaultView));
    EXPECT_EQ(readTestFile(path(QStringLiteral("kesu.act"))),
              readCarriedFile(CarriedFile::Palette));
    const FontBuffer carried = carriedDefaultFonts();
    EXPECT_EQ(readTestFile(path(QStringLiteral("Default.fnt"))),
              fontHalf(carried, FontSlot::Font1));
    EXPECT_EQ(e.document().fonts, carried);
    EXPECT_EQ(e.windowTitle(), DefaultCaption);
    EXPECT_EQ(e.document().fontFile1, QStringLiteral("Default.fnt"));
    EXPECT_EQ(e.document().registers, (ColourRegisters{0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46}));
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(3, 2))], 0x34);
    EXPECT_EQ(characterLabel(e)->text(), QStringLiteral("Char: Font 1 $00 #0"));
    EXPECT_TRUE(aboutPicture(e)->isVisible());
    EXPECT_TRUE(aboutTimer(e)->isActive());
    EXPECT_EQ(aboutTimer(e)->interval(), 5000);
    EXPECT_FALSE(undo(e)->isEnabled());
    EXPECT_FALSE(redo(e)->isEnabled());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    e.hideAboutPicture();
    EXPECT_FALSE(aboutPicture(e)->isVisible());
    EXPECT_FALSE(aboutTimer(e)->isActive());
}

TEST_F(Startup, ExistingWorkingFilesAreLeftAlone)
{
    QByteArray palette = readCarriedFile(CarriedFile::Palette);
    palette[0] = 0x11;
    writeTestFile(path(QStringLiteral("kesu.act")), palette);
    MainWindow &e = start();
    EXPECT_EQ(readTestFile(path(QStringLiteral("kesu.act"))), palette);
    EXPECT_EQ(qRed(e.document().palette[0]), 0x11);
}

TEST_F(Startup, ASecondStartKeepsTheSavedDefaultFont)
{
    MainWindow &first = start();
    first.editor().select(33);
    click(pixelEditorImage(first), QPoint(5, 5)); // the top-left pixel of character 33
    save1Button(first)->click();
    const QByteArray saved = readTestFile(path(QStringLiteral("Default.fnt")));
    const FontBuffer carried = carriedDefaultFonts();
    ASSERT_NE(saved, fontHalf(carried, FontSlot::Font1));
    editor.reset();

    MainWindow &e = start();
    EXPECT_EQ(readTestFile(path(QStringLiteral("Default.fnt"))), saved);
    // What is loaded, the names and the caption are those of every start.
    EXPECT_EQ(e.document().fonts, carried);
    EXPECT_EQ(e.document().fontFile1, QStringLiteral("Default.fnt"));
    EXPECT_EQ(e.windowTitle(), DefaultCaption);
    // Restore default gives the standard character, not the drawing in the working folder.
    e.editor().select(33);
    click(pixelEditorImage(e), QPoint(5, 5));
    restoreDefault(e)->trigger();
    EXPECT_EQ(e.document().fonts, carried);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
}

TEST_F(Startup, FileDialogsOpenInTheWorkingFolder)
{
    const QString working = QFileInfo(dir.path()).canonicalFilePath() + u'/';
    MainWindow &e = start();
    load1Button(e)->click(); // cancelled
    changeDocument(e)->workingFolder.clear();
    fake.answers = {true};
    newButton(e)->click();
    loadViewButton(e)->click();
    EXPECT_EQ(fake.folders, (QStringList{working, working}));
    // After that the folder follows the files.
    QDir(dir.path()).mkdir(QStringLiteral("fonts"));
    const QString font = path(QStringLiteral("fonts/mine.fnt"));
    writeTestFile(font, patternBytes(1024, 1));
    fake.fileNames = {font};
    load1Button(e)->click();
    save1AsButton(e)->click();
    EXPECT_EQ(fake.folders.back(), path(QStringLiteral("fonts/")));
}

TEST_F(Startup, QuestionsThatLoseWorkAnswerNoToReturn)
{
    MainWindow &e = start();
    const struct
    {
        QPushButton *button;
        const char *question;
    } cases[] = {
        {quitButton(e), "Are you sure you want to quit?"},
        {newButton(e), "Are you sure to load default character sets?"},
        {clearViewButton(e), "Clear view window?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.question);
        c.button->click();
        ASSERT_FALSE(fake.messages.empty());
        EXPECT_EQ(fake.messages.back().text, QString::fromLatin1(c.question));
        EXPECT_TRUE(fake.messages.back().question);
        EXPECT_EQ(fake.messages.back().defaultAnswer, Desktop::Answer::No);
    }
    QCloseEvent close;
    QCoreApplication::sendEvent(&e, &close);
    EXPECT_EQ(fake.messages.back().defaultAnswer, Desktop::Answer::No);
}

TEST_F(Startup, ControlKeysSaveAndLoadTheViewAndAskBeforeQuitting)
{
    MainWindow &e = start();
    QSignalSpy quit(&e, &MainWindow::quitConfirmed);
    const QString file = path(QStringLiteral("scene.atrview"));
    fake.fileNames = {file};
    changeDocument(e)->viewCells[0] = 0x21;
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fake.filters.back(), QStringLiteral("Atari Glyphor View (*.atrview);;Raw data "
                                                  "(*.dat);;Atari executable (*.xex)"));
    EXPECT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(fake.notes.size(), 1u);
    EXPECT_EQ(fake.notes[0].control, saveViewButton(e));

    changeDocument(e)->viewCells[0] = 0;
    fake.fileNames = {file};
    // In mega copy mode as well.
    megaCopyButton(e)->click();
    key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(fake.filters.back().startsWith(QStringLiteral("Atari Glyphor View (*.atrview")));
    EXPECT_EQ(e.document().viewCells[0], 0x21);

    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Are you sure you want to quit?"));
    EXPECT_EQ(quit.count(), 0);
    fake.answers = {true};
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quit.count(), 1);
    // The buttons name their keys; the specified hints stay as they are.
    EXPECT_EQ(saveViewButton(e)->toolTip(), QStringLiteral("Save View (Ctrl+S)"));
    EXPECT_EQ(loadViewButton(e)->toolTip(), QStringLiteral("Load View (Ctrl+O)"));
    EXPECT_EQ(quitButton(e)->toolTip(), QStringLiteral("Quit (Ctrl+Q)"));
}

TEST_F(Startup, TwoArgumentsStartAsNone)
{
    MainWindow &e = start({QStringLiteral("a.fnt"), QStringLiteral("b.fnt")});
    EXPECT_EQ(e.windowTitle(), DefaultCaption);
    EXPECT_TRUE(aboutPicture(e)->isVisible());
    // Said, so that nobody takes the view for b.fnt's.
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "The editor opens one file at a time: \"a.fnt\", \"b.fnt\" are "
                              "ignored, and it starts from its default view.")});
}

TEST_F(Startup, DualFontArgumentInCapitals)
{
    QDir(dir.path()).mkdir(QStringLiteral("fonts"));
    const QString file = path(QStringLiteral("fonts/GAME.FN2"));
    const QByteArray bytes = patternBytes(2048, 5);
    writeTestFile(file, bytes);
    MainWindow &e = start({file});
    EXPECT_EQ(fontBytes(0, 2048), bytes);
    EXPECT_EQ(e.document().fontFile1, path(QStringLiteral("fonts/GAME1.fnt")));
    EXPECT_EQ(e.document().fontFile2, path(QStringLiteral("fonts/GAME2.fnt")));
    EXPECT_EQ(e.document().workingFolder, path(QStringLiteral("fonts/")));
    EXPECT_TRUE(e.windowTitle().endsWith(QStringLiteral(" - GAME1.fnt/GAME2.fnt")));
    EXPECT_FALSE(aboutPicture(e)->isVisible());
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(7, 3))], 0x6F); // the default layout
}

TEST_F(Startup, SingleFontArgumentTakesFontTwoFromDefaultFntBesideIt)
{
    const QString file = path(QStringLiteral("mine.fnt"));
    writeTestFile(file, patternBytes(1024, 6));
    // Without a Default.fnt beside it, font 2 is the carried standard set.
    {
        MainWindow &e = start({file});
        EXPECT_EQ(fontBytes(0, 1024), patternBytes(1024, 6));
        EXPECT_EQ(fontBytes(1024, 1024), fontHalf(carriedDefaultFonts(), FontSlot::Font1));
        EXPECT_EQ(e.document().fontFile2, path(QStringLiteral("Default.fnt")));
        EXPECT_TRUE(e.windowTitle().endsWith(QStringLiteral(" - mine.fnt/Default.fnt")));
        EXPECT_TRUE(messages().isEmpty());
    }
    writeTestFile(path(QStringLiteral("Default.fnt")), patternBytes(1024, 7));
    start({file});
    EXPECT_EQ(fontBytes(1024, 1024), patternBytes(1024, 7));
}

TEST_F(Startup, UnknownExtensionIsTakenAsAFont)
{
    const QString file = path(QStringLiteral("short.bin"));
    writeTestFile(file, patternBytes(100, 8));
    start({file});
    EXPECT_EQ(fontBytes(0, 100), patternBytes(100, 8));
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "File size different (100) than expected (1024), 100 bytes read.")});
}

TEST_F(Startup, ViewFileArgumentLoadsEverythingWithoutAQuestion)
{
    QDir(dir.path()).mkdir(QStringLiteral("views"));
    glyphor::Document state;
    for (size_t i = 0; i < state.fonts.size(); ++i)
        state.fonts[i] = quint8(i * 3);
    state.viewCells[size_t(viewCell(0, 0))] = 0x41;
    state.lineFonts.fill(1);
    state.lineFonts[0] = 2;
    state.registers = {0x0A, 0x94, 0x28, 0xCA, 0x94, 0x46};
    state.fontFile1 = QStringLiteral("one.fnt");
    state.fontFile2 = QStringLiteral("two.fnt");
    state.fourColour = true;
    const QString file = path(QStringLiteral("views/scene.atrview"));
    ASSERT_TRUE(writeViewFile(file, state));
    MainWindow &e = start({file});
    EXPECT_EQ(e.document().fonts, state.fonts);
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(0, 0))], 0x41);
    EXPECT_EQ(e.document().lineFonts[0], 2);
    EXPECT_TRUE(e.document().fourColour);
    EXPECT_EQ(e.document().registers[1], 0x94);
    EXPECT_EQ(e.document().registers[0], 0x9A); // the hue rule applied by the colour redraw
    EXPECT_EQ(e.document().fontFile1, path(QStringLiteral("views/one.fnt")));
    EXPECT_EQ(e.document().fontFile2, path(QStringLiteral("views/Default.fnt")));
    // The caption names what Save 1 and Save 2 write.
    EXPECT_TRUE(e.windowTitle().endsWith(QStringLiteral(" - one.fnt/Default.fnt")));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    EXPECT_FALSE(undo(e)->isEnabled());
}

TEST_F(Startup, CloseAsksBeforeQuitting)
{
    MainWindow &e = start();
    QSignalSpy quit(&e, &MainWindow::quitConfirmed);
    QCloseEvent close;
    QCoreApplication::sendEvent(&e, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(quit.count(), 0);
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Are you sure you want to quit?"));
    EXPECT_EQ(fake.messages.back().caption, QStringLiteral("Atari Glyphor"));
    EXPECT_TRUE(fake.messages.back().question);
    fake.answers = {true};
    quitButton(e)->click();
    EXPECT_EQ(quit.count(), 1);
}

// Quitting closes the window, as the application's quit does: after a Yes that close asks
// nothing more; after a No the editor runs on.
TEST_F(Startup, QuitAsksOnceWhicheverWayItIsAskedFor)
{
    const struct
    {
        const char *way;
        std::function<void(MainWindow &)> ask;
    } ways[] = {
        {"the Quit button", [](MainWindow &e) { quitButton(e)->click(); }},
        {"Ctrl+Q", [](MainWindow &e) { QTest::keyClick(&e, Qt::Key_Q, Qt::ControlModifier); }},
        {"the desktop's close request", [](MainWindow &e) { e.close(); }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        MainWindow &e = start();
        bool closed = false;
        QObject::connect(&e, &MainWindow::quitConfirmed, &e, [&] { closed = e.close(); });
        fake.messages.clear();
        fake.answers = {false};
        w.ask(e);
        EXPECT_EQ(fake.messages.size(), 1u);
        EXPECT_TRUE(e.isVisible());
        fake.answers = {true};
        w.ask(e);
        EXPECT_TRUE(closed);
        EXPECT_EQ(fake.messages.size(), 2u) << fake.messages.back().text.toStdString();
    }
}

TEST_F(Startup, FilePanelButtonsCarryTheirCaptions)
{
    MainWindow &e = start();
    const std::pair<QPushButton *, const char *> buttons[] = {
        {newButton(e), "New"},       {load1Button(e), "Load 1"}, {load2Button(e), "Load 2"},
        {save1Button(e), "Save 1"},  {save2Button(e), "Save 2"}, {save1AsButton(e), "as..."},
        {save2AsButton(e), "as..."}, {aboutButton(e), "About"},  {quitButton(e), "Quit"},
    };
    for (const auto &[button, caption] : buttons)
        EXPECT_EQ(button->text(), QString::fromLatin1(caption));
}

// Without a program that opens it, the user is told which file to open by hand.
TEST_F(Startup, AManualThatCannotBeOpenedIsNamedInAnError)
{
    MainWindow &e = start();
    fake.opensUrls = false;
    const QString manual = MainWindow::aboutAddress().toLocalFile();
    const std::function<void()> opens[] = {
        [&] { key(Qt::Key_F1); },
        [&] {
            aboutButton(e)->click();
            aboutButton(e)->click();
            click(aboutPicture(e), QPoint(100, 50));
        },
    };
    for (const auto &open : opens) {
        fake.messages.clear();
        open();
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].icon, Desktop::Icon::Error);
        EXPECT_EQ(fake.messages[0].caption, QStringLiteral("Atari Glyphor"));
        EXPECT_TRUE(
            fake.messages[0].text.startsWith(QStringLiteral("The manual could not be opened")));
        EXPECT_TRUE(fake.messages[0].text.contains(u'"' + manual + u'"'))
            << fake.messages[0].text.toStdString();
    }
    EXPECT_FALSE(aboutPicture(e)->isVisible());
}

TEST_F(Startup, AboutButtonTogglesAndThePictureOpensTheManual)
{
    MainWindow &e = start();
    aboutButton(e)->click();
    EXPECT_FALSE(aboutPicture(e)->isVisible());
    aboutButton(e)->click();
    EXPECT_TRUE(aboutPicture(e)->isVisible());
    EXPECT_EQ(aboutPicture(e)->image().size(), QSize(512, 128));
    click(aboutPicture(e), QPoint(100, 50));
    EXPECT_FALSE(aboutPicture(e)->isVisible());
    // The installed manual sits in the doc folder beside the program's bin folder.
    const QString manual =
        QDir::cleanPath(QCoreApplication::applicationDirPath() +
                        QStringLiteral("/../share/doc/atari-glyphor/manual.html"));
    ASSERT_EQ(fake.openedUrls.size(), 1u);
    EXPECT_EQ(fake.openedUrls[0], QUrl::fromLocalFile(manual));
    EXPECT_EQ(MainWindow::aboutAddress(), QUrl::fromLocalFile(manual));
    EXPECT_TRUE(QFileInfo(manual).isFile())
        << "the build puts no manual at " << manual.toStdString();

    // F1 opens it too, in both modes.
    key(Qt::Key_F1);
    megaCopyButton(e)->click();
    key(Qt::Key_F1);
    ASSERT_EQ(fake.openedUrls.size(), 3u);
    EXPECT_EQ(fake.openedUrls[1], QUrl::fromLocalFile(manual));
    EXPECT_EQ(fake.openedUrls[2], QUrl::fromLocalFile(manual));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
}

TEST_F(Startup, AboutPictureIsTheCarriedOneWhenFirstShownAfterAStartWithAFont)
{
    const QString file = path(QStringLiteral("mine.fnt"));
    writeTestFile(file, patternBytes(1024, 6));
    MainWindow &e = start({file});
    ASSERT_FALSE(aboutPicture(e)->isVisible());
    aboutButton(e)->click();
    ASSERT_TRUE(aboutPicture(e)->isVisible());
    EXPECT_EQ(aboutPicture(e)->image(), QImage::fromData(readCarriedFile(CarriedFile::AboutPicture), "PNG")
                                     .convertToFormat(QImage::Format_RGB32));
}

// The dialogs are made when first opened, once, and belong to the window.
TEST_F(Startup, DialogsAreMadeOnFirstUseAndReused)
{
    MainWindow &e = start();
    EXPECT_TRUE(e.findChildren<QDialog *>().isEmpty());
    std::vector<QDialog *> shown;
    fake.onDialog = [&](QDialog *d) {
        shown.push_back(d);
        return 0;
    };
    for (int round = 0; round < 2; ++round) {
        click(registersImage(e), QPoint(5, 5));
        exportButton(e)->click();
    }
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], &e.colourPicker());
    EXPECT_EQ(shown[1], &e.exportDialog());
    EXPECT_EQ(shown[2], shown[0]);
    EXPECT_EQ(shown[3], shown[1]);
    EXPECT_EQ(e.findChildren<QDialog *>().size(), 2);
}

TEST_F(Startup, WheelStepsThroughAllCellsAndWraps)
{
    MainWindow &e = start();
    wheel(e, 120); // away from the user at 0: stays at 0
    EXPECT_EQ(e.editor().selected(), 0);
    wheel(e, -120);
    EXPECT_EQ(e.editor().selected(), 1);
    e.editor().select(511);
    wheel(e, -120);
    EXPECT_EQ(e.editor().selected(), 0);
    // With the middle button held the wheel swaps the drawing colour instead.
    wheel(e, 120, Qt::MiddleButton);
    EXPECT_EQ(e.pixelEditor().activeColour(), 3);
    EXPECT_EQ(e.editor().selected(), 0);
    megaCopyButton(e)->setChecked(true);
    wheel(e, -120);
    EXPECT_EQ(e.editor().selected(), 0);
}

TEST_F(Startup, CaptionsFitTheirControlsAtTheirPlaces)
{
    MainWindow &e = start();
    QComboBox *mode = writeModeBox(e);
    EXPECT_EQ(mode->geometry(), QRect(122, 2, 66, 21));
    QStyleOptionComboBox comboOption;
    comboOption.initFrom(mode);
    comboOption.rect = mode->rect();
    const int comboRoom =
        mode->style()
            ->subControlRect(QStyle::CC_ComboBox, &comboOption, QStyle::SC_ComboBoxEditField, mode)
            .width();
    for (const char *item : {"Rewrite", "Insert"})
        EXPECT_LE(mode->fontMetrics().horizontalAdvance(QString::fromLatin1(item)), comboRoom)
            << item;

    QCheckBox *forty = fortyColumnsBox(e);
    EXPECT_EQ(forty->geometry(), QRect(696, 422, 66, 17));
    QStyleOptionButton boxOption;
    boxOption.initFrom(forty);
    boxOption.rect = forty->rect();
    boxOption.text = forty->text();
    const int boxRoom =
        forty->style()->subElementRect(QStyle::SE_CheckBoxContents, &boxOption, forty).width();
    EXPECT_LE(forty->fontMetrics().horizontalAdvance(forty->text()), boxRoom);
}

TEST_F(Startup, StatusLabelNamesEveryCharacterInFrontOfTheWriteModeBox)
{
    MainWindow &e = start();
    QLabel *label = characterLabel(e);
    const int modeBoxLeft = writeModeBox(e)->geometry().left();
    for (int index = 0; index < 512; ++index) {
        e.editor().select(index);
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(label->pos(), QPoint(8, 8));
        EXPECT_LT(label->geometry().right(), modeBoxLeft);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width());
        if (HasFailure())
            break;
    }
    e.editor().select(511);
    EXPECT_EQ(label->text(), QStringLiteral("Char: Font 2 $FF #255"));
    EXPECT_EQ(writeModeBox(e)->geometry(), QRect(122, 2, 66, 21));
}

TEST_F(Startup, LongFontNamesAreShortenedInTheMiddleOfTheCaption)
{
    MainWindow &e = start();
    const QString shortName = QStringLiteral("short.fnt");
    const QString longName =
        QStringLiteral("start-") + QString(3000, u'x') + QStringLiteral("-end.fnt");
    changeDocument(e)->fontFile1 = path(longName);
    changeDocument(e)->fontFile2 = path(shortName);
    e.updateCaption();
    const QString caption = e.windowTitle();
    EXPECT_LT(caption.size(), 120);
    EXPECT_TRUE(caption.contains(QStringLiteral(" - start-xxx"))) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(QStringLiteral("xx-end.fnt/short.fnt"))) << caption.toStdString();
    EXPECT_TRUE(caption.contains(QChar(0x2026)));
}
