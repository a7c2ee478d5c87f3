// Faults that must lose nothing: unwritable and unreadable files, hostile input, odd values.
#include "BinaryView.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "ExportGenerators.h"
#include "FontFile.h"
#include "InputLoad.h"
#include "Palette.h"
#include "PaletteFile.h"
#include "StartedDocument.h"
#include "UndoRing.h"
#include "ViewFile.h"

#include "support/FillingDevice.h"
#include "support/Fonts.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace glyphor;

TEST(Faults, UndoRingAsksAboutNoCellOutsideThePanel)
{
    // Stepping back from cell 0 asks about index 65535 before it wraps to 511.
    FontBuffer fonts{};
    UndoRing ring;
    ring.retakeSnapshot(fonts);
    fonts.fill(0xFF);
    EXPECT_TRUE(ring.characterEdited(fonts, 511));
    EXPECT_FALSE(ring.characterEdited(fonts, 512));
    EXPECT_FALSE(ring.characterEdited(fonts, 65535));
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
        glyphor::Document state;
        state.lineFonts.fill(1);
        state.fontFile1 = confineFontName(name, view);
        ASSERT_FALSE(state.fontFile1.isEmpty()) << name.toStdString();
        const ViewFileResult back = parseViewFile(viewFileBytes(state), view);
        ASSERT_EQ(back.status, ViewFileStatus::Loaded);
        EXPECT_EQ(back.fontFile1, state.fontFile1) << name.toStdString();
    }
    EXPECT_EQ(confineFontName(QStringLiteral("a:b:c.fnt"), view), QStringLiteral("/views/c.fnt"));
}

namespace {

struct Writer
{
    const char *what;
    std::function<glyphor::Status(const QString &)> write;
};

std::vector<Writer> everyWriter()
{
    static const FontBuffer fonts = patternFont();
    static const ViewBuffer viewCells{};
    static const QImage panel = [] {
        QImage p(512, 256, QImage::Format_RGB32);
        p.fill(qRgb(1, 2, 3));
        return p;
    }();
    glyphor::Document view;
    view.lineFonts.fill(1);
    view.fonts = fonts;
    return {
        {"font", [](const QString &n) { return writeFontFile(n, FontSlot::Font2, fonts); }},
        {"view", [view](const QString &n) { return writeViewFile(n, view); }},
        {"raw screen", [](const QString &n) { return writeDatFile(n, viewCells, 40); }},
        {"text export",
         [](const QString &n) { return exportFontText(fonts, FontSlot::Font1, n, 1, 1); }},
        {"picture export",
         [](const QString &n) { return exportFontBitmap(FontSlot::Font2, n, panel); }},
        {"listing export",
         [](const QString &n) { return exportBasicListing(fonts, FontSlot::Font1, n); }},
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
            const glyphor::Status written = w.write(place.file);
            EXPECT_FALSE(written) << w.what;
            const QString error = written.error().text;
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
        glyphor::Status written = glyphor::success();
        {
            const FillingDevice device(512); // every output is larger
            written = w.write(file);
        }
        EXPECT_FALSE(written) << w.what;
        const QString error = written.error().text;
        expectNamesFileAndReason(error, file, w.what);
        EXPECT_TRUE(error.contains(QStringLiteral("File too large"))) << error.toStdString();
        EXPECT_EQ(readTestFile(file), QByteArray("the previous file")) << w.what;
        // No half-written temporary file is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("previous")})
            << w.what;
    }
}

namespace {

struct Reader
{
    const char *what;
    std::function<QString(const QString &)> read; // the error, empty when it read
};

std::vector<Reader> everyReader()
{
    static const FontBuffer before = patternFont();
    static const Palette palette = paletteFromBytes(QByteArray(768, '\x40'));
    return {
        {"font",
         [](const QString &n) {
             FontBuffer fonts = before;
             const glyphor::Result<glyphor::FontLoad> r = readFontFile(n, FontSlot::Dual, fonts);
             EXPECT_EQ(fonts, before) << n.toStdString();
             return r ? QString() : r.error().text;
         }},
        {"restore",
         [](const QString &n) {
             const glyphor::Result<std::array<quint8, 8>> r = readFontCharacter(n, 5);
             return r ? QString() : r.error().text;
         }},
        {"view",
         [](const QString &n) {
             const ViewFileResult r = readViewFile(n);
             EXPECT_TRUE(r.patch.cellSet.none() && r.patch.lineSet.none());
             return r.status == ViewFileStatus::Unreadable ? r.error : QString();
         }},
        {"binary view",
         [](const QString &n) {
             const BinaryViewResult r = readBinaryView(n, palette);
             EXPECT_TRUE(r.patch.cellSet.none() && r.patch.lineSet.none());
             return r.status == BinaryViewStatus::Failed ? r.error : QString();
         }},
        {"raw screen",
         [](const QString &n) {
             const glyphor::Result<ViewPatch> r = readDatFile(n, 40);
             return r ? QString() : r.error().text;
         }},
        {"palette",
         [](const QString &n) {
             const PaletteLoadResult r = loadPaletteFile(n);
             EXPECT_EQ(r.palette, Palette{});
             return r.status == PaletteLoadStatus::OpenFailed ? r.error : QString();
         }},
    };
}

void expectCannotRead(const QString &error, const QString &file, const char *what)
{
    const QString prefix = QStringLiteral("Cannot read \"%1\": ").arg(file);
    EXPECT_TRUE(error.startsWith(prefix) && error.size() > prefix.size() + 3)
        << what << ": " << error.toStdString();
}

// A socket bound to `name`, its file left behind when the socket is closed.
void makeSocketFile(const QString &name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(name);
    ASSERT_LT(size_t(native.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
}

// Runs `work`, which must not wait on the pipe. Should it wait anyway, the pipe's other end
// (O_RDONLY or O_WRONLY) is opened and closed until it is released, so that the failure is
// reported and the suite goes on.
template <typename Work>
auto withoutWaiting(const std::string &what, Work work, const QString &pipe, int otherEnd)
{
    auto result = std::async(std::launch::async, work);
    if (result.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
        ADD_FAILURE() << what << " waited on " << pipe.toStdString();
        for (bool done = false; !done;) {
            const int fd = ::open(QFile::encodeName(pipe).constData(), otherEnd | O_NONBLOCK);
            done = result.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready;
            if (fd >= 0)
                ::close(fd);
        }
    }
    return result.get();
}

} // namespace

TEST(Faults, EveryReaderRefusesFilesThatCannotBeOpenedOrRead)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing"));
    // Opens, but every read fails with an I/O error.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    for (const Reader &reader : everyReader()) {
        for (const QString &file : {missing, dir.path(), unreadable})
            expectCannotRead(reader.read(file), file, reader.what);
    }
}

// A named pipe, a link to it and a socket in `dir`, each with the kind the refusals name.
struct SpecialFile
{
    QString file;
    const char *kind;
};

std::vector<SpecialFile> pipeLinkAndSocket(const QTemporaryDir &dir)
{
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString linkToPipe = dir.filePath(QStringLiteral("link"));
    EXPECT_TRUE(QFile::link(pipe, linkToPipe));
    const QString socketName = dir.filePath(QStringLiteral("socket"));
    makeSocketFile(socketName);
    return {{pipe, "a named pipe"}, {linkToPipe, "a named pipe"}, {socketName, "a socket"}};
}

TEST(Faults, EveryReaderRefusesPipesSocketsAndDevicesBeforeOpeningThem)
{
    QTemporaryDir dir;
    std::vector<SpecialFile> places = pipeLinkAndSocket(dir);
    const QString pipe = places.front().file;
    places.push_back({QStringLiteral("/dev/zero"), "a character device"}); // never ends
    places.push_back({QStringLiteral("/dev/null"), "a character device"});
    for (const Reader &reader : everyReader()) {
        for (const auto &place : places) {
            const QString error = withoutWaiting(
                reader.what, [&] { return reader.read(place.file); }, pipe, O_WRONLY);
            expectCannotRead(error, place.file, reader.what);
            EXPECT_TRUE(error.endsWith(
                QStringLiteral("it is not a regular file (%1)").arg(QLatin1String(place.kind))))
                << reader.what << ": " << error.toStdString();
        }
    }
}

// A named pipe nobody reads would hold the write, and the editor with it, for good.
TEST(Faults, EveryWriterRefusesPipesAndSocketsAtOnce)
{
    QTemporaryDir dir;
    const std::vector<SpecialFile> places = pipeLinkAndSocket(dir);
    const QString pipe = places.front().file;
    for (const Writer &w : everyWriter()) {
        for (const auto &place : places) {
            const glyphor::Status written = withoutWaiting(
                w.what, [&] { return w.write(place.file); }, pipe, O_RDONLY);
            ASSERT_FALSE(written) << w.what;
            EXPECT_EQ(written.error().text.toStdString(),
                      QStringLiteral("Cannot write \"%1\": it is not a regular file (%2)")
                          .arg(place.file, QLatin1String(place.kind))
                          .toStdString());
        }
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"link", "pipe", "socket"}));
    }
}

namespace {

// While it lives, a test run as root acts as an unprivileged user, so that the permissions
// of files and folders count as they do for a user.
class WithoutPrivileges
{
public:
    WithoutPrivileges()
    {
        if (::geteuid() == 0) {
            dropped_ = ::setresuid(Nobody, Nobody, 0) == 0;
            failed_ = !dropped_;
        }
    }
    ~WithoutPrivileges()
    {
        if (dropped_) {
            EXPECT_EQ(::setresuid(0, 0, 0), 0);
        }
    }
    WithoutPrivileges(const WithoutPrivileges &) = delete;
    WithoutPrivileges &operator=(const WithoutPrivileges &) = delete;
    bool failed() const { return failed_; }

    static constexpr uid_t Nobody = 65534;

private:
    bool failed_ = false;
    bool dropped_ = false;
};

} // namespace

TEST(Faults, EveryWriterWritesInPlaceWhereOnlyTheFolderIsReadOnly)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/previous");
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                          QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readOnly | QFile::WriteOwner));
    for (const Writer &w : everyWriter()) {
        ASSERT_TRUE(QFile::setPermissions(folder, readOnly | QFile::WriteOwner));
        writeTestFile(file, "the previous file");
        ASSERT_TRUE(QFile::setPermissions(file, everyone));
        ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
        glyphor::Status written = glyphor::success();
        {
            const WithoutPrivileges user;
            if (user.failed())
                GTEST_SKIP() << "running as root and cannot act as an unprivileged user";
            written = w.write(file);
        }
        EXPECT_TRUE(written) << w.what << ": " << written.error().text.toStdString();
        const QByteArray bytes = readTestFile(file);
        EXPECT_FALSE(bytes.isEmpty() || bytes == "the previous file") << w.what;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("previous")})
            << w.what;

        // Written in place, the room for the bytes is taken before any is written: a device
        // too full for them leaves the old file as it was, and the message gives the reason.
        writeTestFile(file, "the previous file");
        {
            const WithoutPrivileges user;
            const FillingDevice device(16);
            written = w.write(file);
        }
        EXPECT_FALSE(written) << w.what;
        expectNamesFileAndReason(written.error().text, file, w.what);
        EXPECT_TRUE(written.error().text.contains(QStringLiteral("File too large")))
            << written.error().text.toStdString();
        EXPECT_EQ(readTestFile(file), QByteArray("the previous file")) << w.what;

        // A file that may not be written either is refused and kept.
        ASSERT_TRUE(QFile::setPermissions(folder, readOnly | QFile::WriteOwner));
        writeTestFile(file, "the previous file");
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther));
        ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
        {
            const WithoutPrivileges user;
            written = w.write(file);
        }
        EXPECT_FALSE(written) << w.what;
        expectNamesFileAndReason(written.error().text, file, w.what);
        EXPECT_EQ(readTestFile(file), QByteArray("the previous file")) << w.what;
        ASSERT_TRUE(QFile::setPermissions(folder, readOnly | QFile::WriteOwner));
        ASSERT_TRUE(QFile::setPermissions(file, everyone));
    }
}

// A link changed between the writer's look at it and the write, to lead to a named pipe
// (as it might to a device), must not have the pipe replaced by a file: the writer writes
// where the link led when it looked, or refuses.
TEST(Faults, WriterWritesWhereTheLinkLedWhenItLooked)
{
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    const QString regular = dir.filePath(QStringLiteral("regular"));
    writeTestFile(regular, "the previous file");
    const QString output = dir.filePath(QStringLiteral("out.fnt"));
    const QByteArray link = QFile::encodeName(output);
    const QByteArray swap = QFile::encodeName(dir.filePath(QStringLiteral("swap")));
    ASSERT_TRUE(QFile::link(regular, output));

    std::atomic<bool> done{false};
    std::thread swapper([&] {
        for (bool toPipe = true; !done; toPipe = !toPipe) {
            ::unlink(swap.constData());
            if (::symlink(toPipe ? pipe.constData() : "regular", swap.constData()) == 0)
                ::rename(swap.constData(), link.constData());
        }
    });
    const FontBuffer fonts = patternFont();
    int written = 0;
    for (int i = 0; i < 400; ++i) {
        const glyphor::Status status = writeFontFile(output, FontSlot::Font1, fonts);
        if (status) {
            ++written;
            continue;
        }
        const QString error = status.error().text;
        EXPECT_TRUE(error.contains(QStringLiteral("it is not a regular file (a named pipe)")) ||
                    error.contains(QStringLiteral("changed while they were followed")))
            << error.toStdString();
    }
    done = true;
    swapper.join();

    struct stat st = {};
    ASSERT_EQ(::lstat(pipe.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(readTestFile(regular),
              written ? fontBytes(fonts, 0, FontBytes) : QByteArray("the previous file"));
    EXPECT_TRUE(QFileInfo(output).isSymLink());
}

TEST(Faults, EveryWriterKeepsAFileThatMayNotBeWrittenInAFolderThatMay)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), everyone));
    ASSERT_TRUE(QFile::setPermissions(folder, everyone));
    const QString file = folder + QStringLiteral("/kept");
    writeTestFile(file, "the previous file");
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther));
    for (const Writer &w : everyWriter()) {
        glyphor::Status written = glyphor::success();
        {
            const WithoutPrivileges user;
            if (user.failed())
                GTEST_SKIP() << "running as root and cannot act as an unprivileged user";
            written = w.write(file);
        }
        EXPECT_FALSE(written) << w.what;
        expectNamesFileAndReason(written.error().text, file, w.what);
        EXPECT_EQ(readTestFile(file), QByteArray("the previous file")) << w.what;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"kept"});
    }
}

TEST(Faults, ViewFileFontNamesLongerThanAnyPathBreakTheFile)
{
    const QString e = QStringLiteral("\u00E9"); // two bytes in UTF-8
    const struct
    {
        QString name;
        bool accepted;
    } cases[] = {
        {QString(4096, u'a'), true},
        {QString(4097, u'a'), false},
        {e.repeated(2048), true},
        {e.repeated(2048) + u'a', false},
        {QString(15 * 1024 * 1024, u'a'), false},
    };
    for (const auto &c : cases) {
        for (const bool second : {false, true}) {
            glyphor::Document state;
            state.lineFonts.fill(1);
            (second ? state.fontFile2 : state.fontFile1) = c.name;
            const ViewFileResult r =
                parseViewFile(viewFileBytes(state), QStringLiteral("/views/in.atrview"));
            const std::string what = std::to_string(c.name.size()) + (second ? " in 2" : " in 1");
            if (c.accepted) {
                EXPECT_EQ(r.status, ViewFileStatus::Loaded) << what;
                EXPECT_EQ(second ? r.fontFile2 : r.fontFile1, QStringLiteral("/views/") + c.name);
                continue;
            }
            EXPECT_EQ(r.status, ViewFileStatus::Broken) << what;
            EXPECT_EQ(r.error.toStdString(),
                      QStringLiteral("Viewfile broken: Value 'fontname%1' is longer than 4096 "
                                     "bytes")
                          .arg(second ? 2 : 1)
                          .toStdString())
                << what;
            EXPECT_TRUE(r.fontFile1.isEmpty() && r.fontFile2.isEmpty()) << what;
        }
    }
}

namespace {

// A view file in <dir>/view that names `font` for both fonts, and a file outside that folder.
class ConfinedNames : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString view = dir.filePath(QStringLiteral("view"));
    QString outside = dir.filePath(QStringLiteral("outside/target.fnt"));

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(view));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("view/older"))));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("outside"))));
        writeTestFile(outside, "outside");
    }
    QString inView(const char *name) const { return view + u'/' + QLatin1String(name); }
    void makeLink(const QString &target, const char *name) const
    {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                            QFile::encodeName(inView(name)).constData()),
                  0)
            << name;
    }
    // The editor after starting with a view file that names `font`.
    glyphor::Document startedWith(const char *font) const
    {
        glyphor::Document state;
        state.lineFonts.fill(1);
        state.fonts = patternFont();
        state.fontFile1 = state.fontFile2 = QLatin1String(font);
        const QString file = inView("in.atrview");
        writeTestFile(file, viewFileBytes(state));
        glyphor::Document d = glyphor::startedDocument();
        EXPECT_TRUE(glyphor::loadInput(d, file, glyphor::InputKind::AtrView));
        EXPECT_EQ(d.fontFile1, inView(font));
        return d;
    }
    static QByteArray fontOf(const glyphor::Document &d, FontSlot slot)
    {
        return QByteArray(reinterpret_cast<const char *>(d.fonts.data()) +
                              (slot == FontSlot::Font2 ? FontBytes : 0),
                          FontBytes);
    }
};

} // namespace

TEST_F(ConfinedNames, SaveWritesOnlyRegularFilesInTheViewFilesFolder)
{
    const QString missing = dir.filePath(QStringLiteral("outside/new.fnt"));
    const QString pipe = inView("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const char *out = "it is a link to a file outside the view file's folder";
    const struct
    {
        const char *what;
        std::function<void()> make;
        QString landing;    // where a save writes
        const char *reason; // why it is refused instead
    } cases[] = {
        {"a link out",
         [&] { makeLink(QStringLiteral("../outside/target.fnt"), "font.fnt"); },
         {},
         out},
        {"an absolute link out", [&] { makeLink(outside, "font.fnt"); }, {}, out},
        {"a link to a link out",
         [&] {
             makeLink(outside, "next.fnt");
             makeLink(QStringLiteral("next.fnt"), "font.fnt");
         },
         {},
         out},
        {"a link to a file not there yet", [&] { makeLink(missing, "font.fnt"); }, {}, out},
        {"a link through a linked folder",
         [&] {
             makeLink(dir.filePath(QStringLiteral("outside")), "sub");
             makeLink(QStringLiteral("sub/target.fnt"), "font.fnt");
         },
         {},
         out},
        {"a named pipe",
         [&] { makeLink(QStringLiteral("pipe"), "font.fnt"); },
         {},
         "it is not a regular file (a named pipe)"},
        {"a link within the folder",
         [&] {
             writeTestFile(inView("real.fnt"), "inside");
             makeLink(QStringLiteral("real.fnt"), "font.fnt");
         },
         inView("real.fnt"), nullptr},
        {"a link below the folder", [&] { makeLink(QStringLiteral("older/font.fnt"), "font.fnt"); },
         inView("older/font.fnt"), nullptr},
        {"a plain file", [&] { writeTestFile(inView("font.fnt"), "inside"); }, inView("font.fnt"),
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *name : {"font.fnt", "next.fnt", "sub", "real.fnt", "older/font.fnt"})
            QFile::remove(inView(name));
        c.make();
        const bool wasLink = QFileInfo(inView("font.fnt")).isSymLink();
        for (const FontSlot slot : {FontSlot::Font1, FontSlot::Font2}) {
            glyphor::Document d = startedWith("font.fnt");
            const glyphor::Document before = d;
            const glyphor::Status saved = withoutWaiting(
                c.what, [&] { return glyphor::saveFont(d, slot); }, pipe, O_RDONLY);
            EXPECT_EQ(d, before);
            if (c.reason) {
                ASSERT_FALSE(saved);
                EXPECT_EQ(saved.error().text.toStdString(),
                          QStringLiteral("Cannot write \"%1\": %2")
                              .arg(inView("font.fnt"), QLatin1String(c.reason))
                              .toStdString());
            } else {
                ASSERT_TRUE(saved) << saved.error().text.toStdString();
                EXPECT_EQ(readTestFile(c.landing), fontOf(d, slot));
            }
        }
        // The link stays a link, and nothing outside the folder is touched.
        EXPECT_EQ(QFileInfo(inView("font.fnt")).isSymLink(), wasLink);
        EXPECT_EQ(readTestFile(outside), QByteArray("outside"));
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
}

TEST_F(ConfinedNames, NamesTheUserChoseWriteThroughLinksWhereverTheyLead)
{
    makeLink(outside, "font.fnt");
    const QString name = inView("font.fnt");
    glyphor::Document d = startedWith("font.fnt");

    // Load 1 of the link: font 1's name is the user's now, font 2's is still the view's.
    ASSERT_TRUE(glyphor::loadFont(d, name, FontSlot::Font1));
    writeTestFile(outside, "outside");
    EXPECT_TRUE(glyphor::saveFont(d, FontSlot::Font1));
    EXPECT_EQ(readTestFile(outside), fontOf(d, FontSlot::Font1));
    writeTestFile(outside, "outside");
    EXPECT_FALSE(glyphor::saveFont(d, FontSlot::Font2));
    EXPECT_EQ(readTestFile(outside), QByteArray("outside"));

    // Save 2 as onto the link takes the name for Save 2 too.
    ASSERT_TRUE(glyphor::saveFontAs(d, FontSlot::Font2, name));
    EXPECT_EQ(readTestFile(outside), fontOf(d, FontSlot::Font2));
    EXPECT_EQ(d.fontFile2, name);
    writeTestFile(outside, "outside");
    EXPECT_TRUE(glyphor::saveFont(d, FontSlot::Font2));
    EXPECT_EQ(readTestFile(outside), fontOf(d, FontSlot::Font2));
    EXPECT_TRUE(QFileInfo(name).isSymLink());
}
