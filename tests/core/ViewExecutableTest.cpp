#include "ViewExecutable.h"
#include "StartedDocument.h"
#include "ViewOutput.h"

#include "support/FillingDevice.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace glyphor;

using glyphor::Document;

namespace {

constexpr quint16 RunAddressVector = 0x02E0;

// The load format: $FF $FF, then segments of start, end (both inclusive) and bytes.
// Empty when the bytes are not in that format.
std::map<quint16, QByteArray> segmentsOf(const QByteArray &xex)
{
    std::map<quint16, QByteArray> segments;
    if (!xex.startsWith("\xFF\xFF"))
        return {};
    const auto word = [&](qsizetype at) {
        return quint16(quint8(xex[at]) | quint8(xex[at + 1]) << 8);
    };
    qsizetype at = 2;
    while (at < xex.size()) {
        if (at + 4 > xex.size())
            return {};
        const quint16 start = word(at), end = word(at + 2);
        const qsizetype size = qsizetype(end) - start + 1;
        if (size <= 0 || at + 4 + size > xex.size() || segments.count(start))
            return {};
        segments[start] = xex.mid(at + 4, size);
        at += 4 + size;
    }
    return segments;
}

Document patterned(bool fortyColumns)
{
    Document doc = glyphor::startedDocument();
    for (size_t i = 0; i < doc.viewCells.size(); ++i)
        doc.viewCells[i] = quint8(i * 13 + 5);
    for (size_t i = 0; i < doc.fonts.size(); ++i)
        doc.fonts[i] = quint8(i * 7 + 1);
    doc.fortyColumns = fortyColumns;
    return doc;
}

} // namespace

TEST(ViewExecutable, LoadsFontsRowsAndProgramIntoFreeMemoryAndRunsTheProgram)
{
    const glyphor::ViewProgramLayout layout = glyphor::viewProgramLayout();
    for (const bool forty : {false, true}) {
        SCOPED_TRACE(forty ? "40 columns" : "32 columns");
        const Document doc = patterned(forty);
        const std::map<quint16, QByteArray> segments = segmentsOf(glyphor::viewExecutable(doc));
        ASSERT_EQ(segments.size(), 4u);

        // Fonts at 1 KB boundaries, as the machine's character base needs.
        EXPECT_EQ(layout.fonts % 1024, 0);
        EXPECT_EQ(segments.at(layout.fonts),
                  QByteArray(reinterpret_cast<const char *>(doc.fonts.data()), 2 * FontBytes));

        // Row after row, the shown columns only.
        const int width = forty ? 40 : 32;
        QByteArray rows;
        for (int r = 0; r < ViewRows; ++r)
            for (int c = 0; c < width; ++c)
                rows.append(char(doc.viewCells[size_t(viewCell(c, r))]));
        EXPECT_EQ(segments.at(layout.screen), rows);
        // The machine's screen counter wraps at 4 KB boundaries.
        EXPECT_EQ(layout.screen / 4096, (layout.screen + rows.size() - 1) / 4096);

        const QByteArray run = segments.at(RunAddressVector);
        ASSERT_EQ(run.size(), 2);
        EXPECT_EQ(quint8(run[0]) | quint8(run[1]) << 8, layout.run);
        const QByteArray &program = segments.at(layout.load);
        EXPECT_GT(layout.run, layout.load);
        EXPECT_LT(layout.run, layout.load + program.size());

        // Clear of each other, above the pages of the OS and any DOS, below BASIC's ROM.
        int previousEnd = 0x2000;
        for (const auto &[start, bytes] : segments) {
            if (start == RunAddressVector)
                continue;
            EXPECT_GE(start, previousEnd) << start;
            previousEnd = start + int(bytes.size());
        }
        EXPECT_LE(previousEnd, 0xA000);
    }
}

TEST(ViewExecutable, HiddenColumnsAreLeftOut)
{
    Document doc = patterned(false);
    const QByteArray before = glyphor::viewExecutable(doc);
    doc.viewCells[size_t(viewCell(32, 0))] ^= 0xFF;
    doc.viewCells[size_t(viewCell(39, 25))] ^= 0xFF;
    EXPECT_EQ(glyphor::viewExecutable(doc), before);
    doc.viewCells[size_t(viewCell(31, 25))] ^= 0xFF;
    EXPECT_NE(glyphor::viewExecutable(doc), before);
}

TEST(ViewExecutable, SaveViewWritesItForAnyCaseOfTheExtension)
{
    QTemporaryDir dir;
    Document doc = patterned(true);
    for (const char *name : {"v.xex", "V.XEX", "v.Xex"}) {
        SCOPED_TRACE(name);
        const QString file = dir.filePath(QLatin1String(name));
        EXPECT_EQ(glyphor::viewOutputOf(file), glyphor::ViewOutput::Xex);
        ASSERT_TRUE(glyphor::saveView(doc, file).ok());
        EXPECT_EQ(readTestFile(file), glyphor::viewExecutable(doc));
        EXPECT_EQ(doc.workingFolder, QDir(dir.path()).absolutePath() + u'/');
    }
}

TEST(ViewExecutable, AFailedSaveKeepsThePreviousFileAndNamesTheReason)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder.xex"));
    QDir().mkpath(folder);
    const QString previous = dir.filePath(QStringLiteral("previous.xex"));
    writeTestFile(previous, "the previous file");
    Document doc = patterned(false);
    const Document before = doc;
    const struct
    {
        QString file, reason;
    } places[] = {
        {dir.filePath(QStringLiteral("no/such/folder/v.xex")), QStringLiteral("No such file")},
        {folder, QStringLiteral("it is a folder")},
        {previous, QStringLiteral("File too large")},
    };
    for (const auto &place : places) {
        glyphor::Status saved = glyphor::success();
        {
            const FillingDevice device(512); // the executable is larger
            saved = glyphor::saveView(doc, place.file);
        }
        ASSERT_FALSE(saved.ok()) << place.file.toStdString();
        EXPECT_TRUE(saved.error().named().contains(place.file))
            << saved.error().named().toStdString();
        EXPECT_TRUE(saved.error().named().contains(place.reason))
            << saved.error().named().toStdString();
        EXPECT_EQ(doc, before);
    }
    EXPECT_EQ(readTestFile(previous), QByteArray("the previous file"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"previous.xex"});
    EXPECT_TRUE(QDir(folder).isEmpty());
}

// Each row's character base comes from its own line font: a row in font 2 changes one byte
// of the program, from font 1's page to font 2's, and rows lie one byte apart.
TEST(ViewExecutable, EachRowTakesTheFontPageOfItsLineFont)
{
    const glyphor::ViewProgramLayout layout = glyphor::viewProgramLayout();
    const quint8 font1Page = quint8(layout.fonts >> 8);
    Document doc = patterned(true);
    doc.lineFonts.fill(1);
    const QByteArray allFont1 = segmentsOf(glyphor::viewExecutable(doc)).at(layout.load);
    qsizetype firstRow = -1;
    for (const int row : {0, 1, 13, 25}) {
        SCOPED_TRACE(row);
        Document inFont2 = doc;
        inFont2.lineFonts[size_t(row)] = 2;
        const QByteArray program = segmentsOf(glyphor::viewExecutable(inFont2)).at(layout.load);
        ASSERT_EQ(program.size(), allFont1.size());
        std::vector<qsizetype> differ;
        for (qsizetype i = 0; i < program.size(); ++i)
            if (program[i] != allFont1[i])
                differ.push_back(i);
        ASSERT_EQ(differ.size(), 1u);
        EXPECT_EQ(quint8(allFont1[differ[0]]), font1Page);
        EXPECT_EQ(quint8(program[differ[0]]), font1Page + FontBytes / 256);
        if (row == 0)
            firstRow = differ[0];
        EXPECT_EQ(differ[0], firstRow + row);
        // Any other value than 2 is font 1, as the editor draws it.
        inFont2.lineFonts[size_t(row)] = 3;
        EXPECT_EQ(segmentsOf(glyphor::viewExecutable(inFont2)).at(layout.load), allFont1);
    }
}
