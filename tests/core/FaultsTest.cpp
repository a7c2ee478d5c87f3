// Faults that must lose nothing: unwritable and unreadable files, hostile input, odd values.
#include "BinaryView.h"
#include "ExportGenerators.h"
#include "FontFile.h"
#include "Palette.h"
#include "UndoRing.h"
#include "ViewFile.h"

#include "support/FillingDevice.h"
#include "support/TestFiles.h"
#include "support/Fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

TEST(Faults, UndoRingAsksAboutNoCellOutsideThePanel)
{
    // Stepping back from cell 0 asks about index 65535 before it wraps to 511.
    TFontBuffer ft{};
    TUndoRing ring;
    ring.Add2UndoInitial(ft);
    ft.fill(0xFF);
    EXPECT_TRUE(ring.CharacterEdited(ft, 511));
    EXPECT_FALSE(ring.CharacterEdited(ft, 512));
    EXPECT_FALSE(ring.CharacterEdited(ft, 65535));
}

// Found by fuzzing: names that changed when a loaded view was saved and loaded again.
TEST(Faults, ViewFileNamesSurviveSaveAndLoad)
{
    const QString view = QStringLiteral("/views/in.atrview");
    const QString names[] = {
        QStringLiteral("a:b:c.fnt"),                   // each pass stripped one more "drive"
        QStringLiteral("x") + QChar(0xD800) + u'y',    // a lone surrogate half became U+FFFD
        QStringLiteral("\U0001F600 \u00E9\u0001.fnt"), // a pair, Latin-1, a control character
    };
    for (const QString &name : names) {
        ViewFileState state;
        state.chsline.fill(1);
        state.fname1 = ConfineFontName(name, view);
        ASSERT_FALSE(state.fname1.isEmpty()) << name.toStdString();
        const ViewFileResult back = ParseViewFile(ViewFileBytes(state), view);
        ASSERT_EQ(back.status, ViewFileStatus::Loaded);
        EXPECT_EQ(back.fname1, state.fname1) << name.toStdString();
    }
    EXPECT_EQ(ConfineFontName(QStringLiteral("a:b:c.fnt"), view), QStringLiteral("/views/c.fnt"));
}

namespace {

struct Writer
{
    const char *what;
    std::function<bool(const QString &, QString *)> write;
};

std::vector<Writer> everyWriter()
{
    static const TFontBuffer ft = patternFont();
    static const TViewBuffer vw{};
    static const QImage panel = [] {
        QImage p(512, 256, QImage::Format_RGB32);
        p.fill(qRgb(1, 2, 3));
        return p;
    }();
    ViewFileState view;
    view.chsline.fill(1);
    view.ft = ft;
    return {
        {"font", [](const QString &n, QString *e) { return Save_font(n, FontSlot::Font2, ft, e); }},
        {"view", [view](const QString &n, QString *e) { return WriteViewFile(n, view, e); }},
        {"raw screen", [](const QString &n, QString *e) { return WriteDatFile(n, vw, 40, e); }},
        {"text export",
         [](const QString &n, QString *e) { return ExportFontText(ft, 0, n, 1, 1, e); }},
        {"picture export",
         [](const QString &n, QString *e) { return ExportFontBitmap(1, n, panel, e); }},
        {"listing export",
         [](const QString &n, QString *e) { return ExportBasicListing(ft, 0, n, e); }},
    };
}

// The message names the file and gives a reason after it.
void expectNamesFileAndReason(const QString &error, const QString &file, const char *what)
{
    const QString prefix = QStringLiteral("Cannot write \"%1\": ").arg(file);
    EXPECT_TRUE(error.startsWith(prefix) && error.size() > prefix.size() + 3)
        << what << ": " << error.toStdString();
}

} // namespace

TEST(Faults, EveryWriterRefusesPlacesThatCannotBeWritten)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(folder);
    const struct
    {
        QString file, reason;
    } places[] = {
        {dir.filePath(QStringLiteral("no/such/folder/out")), QStringLiteral("No such file")},
        {folder, QStringLiteral("it is a folder")},
        {QStringLiteral("/dev/full"), QStringLiteral("No space left on device")},
    };
    for (const Writer &w : everyWriter()) {
        for (const auto &place : places) {
            QString error;
            EXPECT_FALSE(w.write(place.file, &error)) << w.what;
            expectNamesFileAndReason(error, place.file, w.what);
            EXPECT_TRUE(error.contains(place.reason)) << w.what << ": " << error.toStdString();
        }
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

TEST(Faults, EveryWriterKeepsThePreviousFileWhenTheDeviceFillsUp)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("previous"));
    for (const Writer &w : everyWriter()) {
        writeTestFile(file, "the previous file");
        QString error;
        bool written = true;
        {
            const FillingDevice device(512); // every output is larger
            written = w.write(file, &error);
        }
        EXPECT_FALSE(written) << w.what;
        expectNamesFileAndReason(error, file, w.what);
        EXPECT_TRUE(error.contains(QStringLiteral("File too large"))) << error.toStdString();
        EXPECT_EQ(readTestFile(file), QByteArray("the previous file")) << w.what;
        // No half-written temporary file is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("previous")})
            << w.what;
    }
}

TEST(Faults, EveryReaderRefusesFilesThatCannotBeOpenedOrRead)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing"));
    // Opens, but every read fails with an I/O error.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    const TFontBuffer before = patternFont();
    const TMyPalette palette = PaletteFromBytes(QByteArray(768, '\x40'));
    const struct
    {
        const char *what;
        std::function<QString(const QString &)> read; // the error, empty when it read
    } readers[] = {
        {"font",
         [&](const QString &n) {
             TFontBuffer ft = before;
             const FontLoadResult r = Load_font(n, FontSlot::Dual, ft);
             EXPECT_EQ(ft, before) << n.toStdString();
             return r.ok ? QString() : r.error;
         }},
        {"restore",
         [](const QString &n) {
             std::array<quint8, 8> bytes{};
             QString error;
             return ReadFontCharacter(n, 5, bytes, &error) ? QString() : error;
         }},
        {"view",
         [](const QString &n) {
             const ViewFileResult r = ReadViewFile(n);
             EXPECT_TRUE(r.patch.cellSet.none() && r.patch.lineSet.none());
             return r.status == ViewFileStatus::Unreadable ? r.error : QString();
         }},
        {"binary view",
         [&](const QString &n) {
             const BinaryViewResult r = ReadBinaryView(n, palette);
             EXPECT_TRUE(r.patch.cellSet.none() && r.patch.lineSet.none());
             return r.status == BinaryViewStatus::Failed ? r.error : QString();
         }},
        {"raw screen",
         [](const QString &n) {
             const DatLoadResult r = ReadDatFile(n, 40);
             EXPECT_TRUE(r.patch.cellSet.none());
             return r.ok ? QString() : r.error;
         }},
        {"palette",
         [](const QString &n) {
             const PaletteLoadResult r = LoadPaletteFile(n);
             EXPECT_EQ(r.palette, TMyPalette{});
             return r.status == PaletteLoadStatus::OpenFailed ? r.error : QString();
         }},
    };
    for (const auto &reader : readers) {
        for (const QString &file : {missing, dir.path(), unreadable}) {
            const QString error = reader.read(file);
            const QString prefix = QStringLiteral("Cannot read \"%1\": ").arg(file);
            EXPECT_TRUE(error.startsWith(prefix) && error.size() > prefix.size() + 3)
                << reader.what << ": " << error.toStdString();
        }
    }
}
