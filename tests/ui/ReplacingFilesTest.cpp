#include "ExportDialog.h"
#include "ViewFile.h"

#include "support/EditorFixture.h"
#include "support/Fonts.h"

#include <QComboBox>

#include <functional>

using namespace glyphor;

using ReplacingFiles = EditorTest;

// Every save with a dialog leaves an existing file alone when its question is answered No.
TEST_F(ReplacingFiles, SaveDialogsAskBeforeTheyReplaceAFile)
{
    MainWindow &e = start();
    ExportDialog exporter(e.document().fonts, panelImage(e)->image(), e.document().workingFolder);
    const struct
    {
        const char *what, *name;
        std::function<void()> save;
    } saves[] = {
        {"Save View", "notes.atrview", [&] { saveViewButton(e)->click(); }},
        {"Save 1 as", "notes.fnt", [&] { save1AsButton(e)->click(); }},
        {"Save 2 as", "notes.fnt", [&] { save2AsButton(e)->click(); }},
        {"export", "notes.txt", [&] { exporter.onExportClicked(); }},
    };
    exporter.typeBox->setCurrentIndex(exporter.typeBox->findText(QStringLiteral("Assembler")));
    emit exporter.typeBox->activated(exporter.typeBox->currentIndex());
    for (const auto &c : saves) {
        SCOPED_TRACE(c.what);
        const QString file = path(QLatin1String(c.name));
        writeTestFile(file, "notes");
        const glyphor::Document before = e.document();
        fake.replaceQuestions.clear();
        fake.fileNames = {file};
        fake.replaceAnswers = {false};
        c.save();
        EXPECT_EQ(fake.replaceQuestions, QStringList{file});
        EXPECT_EQ(readTestFile(file), QByteArray("notes"));
        EXPECT_EQ(e.document(), before);
        fake.fileNames = {file};
        c.save();
        EXPECT_NE(readTestFile(file), QByteArray("notes"));
    }
}

// Save 1 and Save 2 have no dialog: they ask themselves before a file that is no font.
TEST_F(ReplacingFiles, SaveOneAndTwoAskBeforeAFileThatIsNoFont)
{
    MainWindow &e = start();
    const struct
    {
        const char *what;
        QByteArray held; // empty with `exists` false: no file
        bool exists, asked;
    } cases[] = {
        {"a text", "notes", true, true},
        {"an empty file", "", true, true},
        {"a dual font", patternBytes(2048, 1), true, true},
        {"a font", patternBytes(1024, 1), true, false},
        {"no file", "", false, false},
    };
    for (const int font : {1, 2}) {
        QPushButton *save = font == 1 ? save1Button(e) : save2Button(e);
        const QByteArray saved = fontBytes((font - 1) * FontBytes, FontBytes);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " for font " + std::to_string(font));
            const QString file = path(QStringLiteral("target"));
            QFile::remove(file);
            if (c.exists)
                writeTestFile(file, c.held);
            (font == 1 ? changeDocument(e)->fontFile1 : changeDocument(e)->fontFile2) = file;
            fake.messages.clear();
            for (const bool answer : {false, true}) {
                fake.answers = {answer};
                save->click();
                if (!c.asked) {
                    EXPECT_TRUE(fake.messages.empty()) << messages().join(u'|').toStdString();
                    EXPECT_EQ(readTestFile(file), saved);
                    break;
                }
                ASSERT_FALSE(fake.messages.empty());
                const FakeDesktop::Message &m = fake.messages.back();
                EXPECT_TRUE(m.question);
                EXPECT_EQ(m.defaultAnswer, Desktop::Answer::No);
                EXPECT_TRUE(m.text.contains(QStringLiteral("\"%1\"").arg(file)))
                    << m.text.toStdString();
                EXPECT_TRUE(m.text.endsWith(QStringLiteral("font %1?").arg(font)))
                    << m.text.toStdString();
                EXPECT_EQ(readTestFile(file), answer ? saved : c.held);
            }
        }
    }
}

// A view file that gives itself as a font's file would be replaced by that font's Save.
TEST_F(ReplacingFiles, AViewNamingItselfAsAFontLeavesThatFontItsName)
{
    MainWindow &e = start();
    const QString view = path(QStringLiteral("scene.atrview"));
    const QString link = path(QStringLiteral("link.atrview"));
    ASSERT_TRUE(QFile::link(view, link));
    const struct
    {
        const char *what;
        QString font1, font2;
        bool keeps1, keeps2;
    } cases[] = {
        {"font 2 the view", QStringLiteral("one.fnt"), QStringLiteral("scene.atrview"), false,
         true},
        {"font 1 the view", QStringLiteral("scene.atrview"), QStringLiteral("two.fnt"), true,
         false},
        {"font 1 a link to it", QStringLiteral("link.atrview"), QStringLiteral("two.fnt"), true,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        glyphor::Document saved;
        saved.fontFile1 = c.font1;
        saved.fontFile2 = c.font2;
        ASSERT_TRUE(writeViewFile(view, saved));
        const QByteArray bytes = readTestFile(view);
        changeDocument(e)->fontFile1 = path(QStringLiteral("before1.fnt"));
        changeDocument(e)->fontFile2 = path(QStringLiteral("before2.fnt"));
        fake.fileNames = {view};
        fake.answers = {true}; // the embedded fonts
        loadViewButton(e)->click();
        EXPECT_EQ(e.document().fontFile1,
                  c.keeps1 ? path(QStringLiteral("before1.fnt")) : path(c.font1));
        EXPECT_EQ(e.document().fontFile2,
                  c.keeps2 ? path(QStringLiteral("before2.fnt")) : path(c.font2));
        EXPECT_TRUE(e.windowTitle().endsWith(QFileInfo(e.document().fontFile1).fileName() + u'/' +
                                             QFileInfo(e.document().fontFile2).fileName()));
        fake.answers = {true, true};
        save1Button(e)->click();
        save2Button(e)->click();
        EXPECT_EQ(readTestFile(view), bytes);
    }
}
