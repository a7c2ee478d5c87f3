#include "FontFile.h"
#include "CarriedFiles.h"
#include "DocumentFiles.h"

#include "support/Fonts.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace glyphor;

namespace {

} // namespace

TEST(LoadFont, TakesWhatTheFileHoldsUpToTheExpectedSize)
{
    struct Case
    {
        FontSlot slot;
        int fileSize;
        int offset;   // where the file's bytes land
        int taken;    // bytes taken
        int expected; // for the message
    };
    const Case cases[] = {
        {FontSlot::Font1, 2048, 0, 1024, 1024}, // long .fnt: first 1024 only
        {FontSlot::Dual, 1024, 0, 1024, 2048},  // short dual file
        {FontSlot::Font2, 512, 1024, 512, 1024}, {FontSlot::Font1, 0, 0, 0, 1024},
        {FontSlot::Dual, 2048, 0, 2048, 2048},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("f.fnt"));
        const QByteArray file = patternBytes(c.fileSize, 1);
        writeTestFile(path, file);
        FontBuffer fonts = filledFont(0xEE);
        const glyphor::Result<glyphor::FontLoad> r = readFontFile(path, c.slot, fonts);
        ASSERT_TRUE(r) << r.error().text.toStdString();
        EXPECT_EQ(r->count, c.taken);
        EXPECT_EQ(r->expected, c.expected);
        EXPECT_EQ(!r.warnings().isEmpty(), c.taken != c.expected);
        EXPECT_EQ(fontBytes(fonts, c.offset, c.taken), file.left(c.taken));
        for (int i = 0; i < 2048; ++i) {
            if (i < c.offset || i >= c.offset + c.taken) {
                ASSERT_EQ(fonts[size_t(i)], 0xEE) << "byte " << i << " size " << c.fileSize;
            }
        }
    }
}

TEST(LoadFont, SizeMessageNamesTheThreeNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("half.fnt"));
    writeTestFile(path, patternBytes(512, 2));
    FontBuffer fonts{};
    const glyphor::Result<glyphor::FontLoad> half = readFontFile(path, FontSlot::Font2, fonts);
    ASSERT_EQ(half.warnings().size(), 1);
    EXPECT_EQ(half.warnings()[0].text,
              QStringLiteral("File size different (512) than expected (1024), 512 bytes read."));
    EXPECT_EQ(half.warnings()[0].named(), path + QStringLiteral(": ") + half.warnings()[0].text);
    writeTestFile(path, QByteArray(1024, 'x'));
    EXPECT_EQ(readFontFile(path, FontSlot::Dual, fonts).warnings().value(0).text,
              QStringLiteral("File size different (1024) than expected (2048), 1024 bytes read."));
}

TEST(LoadFont, UnreadableFileChangesNothingAndNamesFileAndReason)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.fnt"));
    for (const QString &name : {missing, dir.path(), QString()}) {
        FontBuffer fonts = filledFont(0x5A);
        const glyphor::Result<glyphor::FontLoad> r = readFontFile(name, FontSlot::Font1, fonts);
        EXPECT_FALSE(r);
        EXPECT_EQ(fonts, filledFont(0x5A));
        EXPECT_TRUE(r.error().text.contains(QStringLiteral("\"%1\"").arg(name)))
            << r.error().text.toStdString();
    }
    FontBuffer fonts{};
    EXPECT_TRUE(readFontFile(missing, FontSlot::Font1, fonts)
                    .error()
                    .text.contains(QStringLiteral("No such file")));
}

TEST(SaveFont, WritesTheFontsOwnHalf)
{
    QTemporaryDir dir;
    FontBuffer fonts;
    for (size_t i = 0; i < fonts.size(); ++i)
        fonts[i] = quint8(i < 1024 ? 1 : 2);
    ASSERT_TRUE(writeFontFile(dir.filePath(QStringLiteral("a.fnt")), FontSlot::Font1, fonts));
    ASSERT_TRUE(writeFontFile(dir.filePath(QStringLiteral("b.fnt")), FontSlot::Font2, fonts));
    EXPECT_EQ(readTestFile(dir.filePath(QStringLiteral("a.fnt"))), QByteArray(1024, 1));
    EXPECT_EQ(readTestFile(dir.filePath(QStringLiteral("b.fnt"))), QByteArray(1024, 2));
}

TEST(SaveFont, FailureNamesTheFileAndKeepsThePreviousOne)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("keep.fnt"));
    writeTestFile(existing, "old");
    const FontBuffer fonts = filledFont(7);
    const QString targets[] = {dir.filePath(QStringLiteral("no/such/folder/x.fnt")), dir.path(),
                               QString(), QStringLiteral("/dev/full")};
    for (const QString &name : targets) {
        const glyphor::Status saved = writeFontFile(name, FontSlot::Font1, fonts);
        EXPECT_FALSE(saved) << name.toStdString();
        const QString error = saved.error().text;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write \"%1\": ").arg(name)))
            << error.toStdString();
    }
    EXPECT_EQ(readTestFile(existing), QByteArray("old"));
}

TEST(ReadFontCharacter, ReadsTheCharactersBytesOrRefusesAShortFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Default.fnt"));
    const QByteArray file = patternBytes(1024, 3);
    writeTestFile(path, file);
    const glyphor::Result<std::array<quint8, 8>> bytes = readFontCharacter(path, 72);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(bytes->data()), 8), file.mid(576, 8));

    writeTestFile(path, file.left(583));
    const glyphor::Result<std::array<quint8, 8>> shortFile = readFontCharacter(path, 72);
    EXPECT_FALSE(shortFile);
    EXPECT_TRUE(shortFile.error().text.contains(path));
    EXPECT_FALSE(readFontCharacter(dir.filePath(QStringLiteral("none.fnt")), 0));
}

TEST(RestoreDefault, ReadsTheProgramsFontElseTheStandardSetNeverTheWorkingFolders)
{
    QTemporaryDir program, working;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(working.path());
    // The working folder's "Default.fnt" is the user's font, whichever folder the program is in.
    writeTestFile(working.filePath(QStringLiteral("Default.fnt")), patternBytes(1024, 9));
    const QByteArray standard = fontHalf(carriedDefaultFonts(), FontSlot::Font1);
    const QByteArray beside = patternBytes(1024, 3);
    const struct
    {
        const char *case_;
        bool fontBesideProgram;
        QByteArray expected;
    } cases[] = {
        {"without a font beside the program", false, standard},
        {"with a font beside the program", true, beside},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.case_);
        if (c.fontBesideProgram)
            writeTestFile(program.filePath(QStringLiteral("Default.fnt")), beside);
        Document doc;
        doc.fonts = filledFont(0x55);
        ASSERT_TRUE(restoreDefaultCharacter(doc, program.path(), 200)); // inverse of character 72
        ASSERT_TRUE(restoreDefaultCharacter(doc, program.path(), 456)); // its image in font 2
        EXPECT_EQ(fontBytes(doc.fonts, 576, 8), c.expected.mid(576, 8));
        EXPECT_EQ(fontBytes(doc.fonts, 1600, 8), c.expected.mid(576, 8));
        EXPECT_EQ(fontBytes(doc.fonts, 568, 8), QByteArray(8, 0x55));
    }
    // A font beside the program too short for the character: the error, nothing changed.
    writeTestFile(program.filePath(QStringLiteral("Default.fnt")), beside.left(580));
    Document doc;
    doc.fonts = filledFont(0x55);
    const Status refused = restoreDefaultCharacter(doc, program.path(), 72);
    EXPECT_FALSE(refused);
    EXPECT_EQ(doc.fonts, filledFont(0x55));
    QDir::setCurrent(previous);
}
