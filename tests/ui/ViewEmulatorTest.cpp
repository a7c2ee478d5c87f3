/*
 * Checks how an emulator command is found, split into words, run on the view's executable and
 * cleaned up after. Fixture tests get a private environment in which a small shell script plays
 * the emulator and leaves evidence in a file or fails in a chosen way. A program that cannot start
 * at all gives an error status, while one that dies soon after its start is reported later through
 * a callback. Tests that let the emulator end therefore wait until its process object is deleted,
 * and only then look at reports and leftover files.
 */
#include "ViewEmulator.h"
#include "StartedDocument.h"
#include "ViewExecutable.h"

#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <signal.h>

using namespace glyphor;

using glyphor::Document;

namespace {

// An environment of its own: the emulator variable, a PATH of one folder, and a folder
// for temporary files, all put back afterwards.
class ViewEmulator : public ::testing::Test
{
protected:
    // Declared before `bin` and `temp`, whose initialisers call it; members are set up in the
    // order of their declaration.
    QTemporaryDir dir;
    QString bin = dir.filePath(QStringLiteral("bin"));
    QString temp = dir.filePath(QStringLiteral("temp"));

    void SetUp() override
    {
        QDir().mkpath(bin);
        QDir().mkpath(temp);
        for (const char *name :
             {"GLYPHOR_EMULATOR", "PATH", "TMPDIR", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"})
            saved.append({name, qgetenv(name)});
        qunsetenv("GLYPHOR_EMULATOR");
        qputenv("PATH", QFile::encodeName(bin));
        qputenv("TMPDIR", QFile::encodeName(temp));
    }
    void TearDown() override
    {
        // qgetenv() gives a null array for an unset variable and an empty one for a variable set
        // to nothing, so null means removing it and not setting it to empty.
        for (const auto &[name, value] : saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    // A program that copies the file it is given to `copy` and ends; the PATH has no cp.
    QString copyingEmulator(const QString &name, const QString &copy)
    {
        return emulator(name, "/bin/cp \"$@\" " + QFile::encodeName(copy));
    }
    // A shell script, named in GLYPHOR_EMULATOR.
    QString emulator(const QString &name, const QByteArray &script)
    {
        const QString program = dir.filePath(name);
        writeTestFile(program, "#!/bin/sh\n" + script + "\n");
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeUser);
        qputenv("GLYPHOR_EMULATOR", QFile::encodeName(program));
        return program;
    }

    QStringList leftInTemp() const { return QDir(temp).entryList(QDir::Files | QDir::Hidden); }

private:
    QList<std::pair<const char *, QByteArray>> saved;
};

// The reports of emulators that ended as they started.
struct Reports
{
    QStringList texts;
    std::function<void(const QString &)> sink()
    {
        // The function keeps a pointer to this object, so tests let the emulator end, or end it
        // themselves, before the object goes out of scope.
        return [this](const QString &text) { texts << text; };
    }
};

// An application object for the time of a test, for the emulator's signals.
struct Application
{
    int argc = 1;
    char name[5] = "test";
    char *argv[1] = {name};
    QCoreApplication app{argc, argv};
};

// Until the emulator has ended and its process object is gone.
void waitForTheEmulator(QObject &owner)
{
    // waitForFinished() lets the process emit its signals without an event loop. The deletion that
    // follows is only posted, and with no loop running it has to be sent by hand.
    for (QProcess *p : owner.findChildren<QProcess *>())
        p->waitForFinished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST_F(ViewEmulator, NamedByTheVariableElseAtari800OnThePath)
{
    EXPECT_FALSE(glyphor::viewEmulatorCommand());

    const QString onPath = bin + QStringLiteral("/atari800");
    writeTestFile(onPath, "#!/bin/sh\n");
    QFile::setPermissions(onPath, QFile::permissions(onPath) | QFile::ExeUser);
    EXPECT_EQ(glyphor::viewEmulatorCommand().value(), QStringList{onPath});

    // The variable wins over the program still on the PATH, and its first word stays as written
    // instead of becoming a full path.
    qputenv("GLYPHOR_EMULATOR", "atari800 -xl \"-config file\"");
    EXPECT_EQ(glyphor::viewEmulatorCommand().value(),
              (QStringList{"atari800", "-xl", "-config file"}));

    // An unclosed quote is an error; the program on the PATH is not taken in its place.
    qputenv("GLYPHOR_EMULATOR", "atari800 '-config file");
    const glyphor::Result<QStringList> open = glyphor::viewEmulatorCommand();
    ASSERT_FALSE(open);
    EXPECT_EQ(open.error().text.toStdString(),
              "Cannot run the emulator in GLYPHOR_EMULATOR (atari800 '-config file): a quote "
              "is not closed.");
}

// Words as a shell splits them, without anything else a shell does.
TEST(ViewEmulatorCommand, QuotesAndBackslashesAsAShellTakesThem)
{
    // Quoted parts join the text they touch, so `a'b c'd` is the one word `ab cd`, and an empty
    // pair still makes a word. In double quotes the backslash goes before a quote or another
    // backslash, but `\d` keeps it. Variables, `~` and `*` pass through unexpanded.
    const struct
    {
        const char *line;
        QStringList words;
    } cases[] = {
        {"", {}},
        {" \t\n ", {}},
        {"atari800  -xl\t-nobasic", {"atari800", "-xl", "-nobasic"}},
        {"'/opt/my emulators/atari800' -xl", {"/opt/my emulators/atari800", "-xl"}},
        {"\"/opt/my emulators/atari800\" -xl", {"/opt/my emulators/atari800", "-xl"}},
        {"a'b c'd \"e f\"g", {"ab cd", "e fg"}},
        {"'it\"s' \"it's\"", {"it\"s", "it's"}},
        {"'a\\b' \"a\\\"b\\\\c\\d\"", {"a\\b", "a\"b\\c\\d"}},
        {"a\\ b \\'c", {"a b", "'c"}},
        {"'' \"\"", {"", ""}},
        {"$HOME ~ *.xex", {"$HOME", "~", "*.xex"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(glyphor::splitCommandLine(QString::fromUtf8(c.line)), c.words) << c.line;
    // Each of these ends inside a quote: in the third the last quote is escaped, and in the fourth
    // the third quote opens a new pair. Nothing comes back then, not even the words read so far.
    for (const char *open : {"'a", "a \"b", "\"a\\\"", "'a'b'"})
        EXPECT_EQ(glyphor::splitCommandLine(QString::fromUtf8(open)), std::nullopt) << open;
}

TEST_F(ViewEmulator, RunsOnATemporaryExecutableRemovedAfterwards)
{
    const QString copy = dir.filePath(QStringLiteral("seen.xex"));
    copyingEmulator(QStringLiteral("emu"), copy);
    Document doc = glyphor::startedDocument();
    doc.fourColour = true;

    QObject owner;
    Reports reports;
    ASSERT_TRUE(glyphor::runViewInEmulator(doc, &owner, reports.sink()).ok());
    waitForTheEmulator(owner);
    EXPECT_EQ(readTestFile(copy), glyphor::viewExecutable(doc));
    EXPECT_EQ(leftInTemp(), QStringList());
    EXPECT_TRUE(owner.findChildren<QProcess *>().isEmpty());
    EXPECT_EQ(reports.texts, QStringList());
}

// A TMPDIR that names no folder must not put the file into the root folder.
TEST_F(ViewEmulator, WithoutItsTemporaryFolderTheFileGoesToTheUsersOwn)
{
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    const QString cache = dir.filePath(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    // Qt takes a runtime folder only if its owner alone has access, so the permissions are set to
    // exactly that.
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadUser |
                                                   QFile::WriteUser | QFile::ExeUser));
    const QString seen = dir.filePath(QStringLiteral("seen"));
    emulator(QStringLiteral("emu"), "echo \"$1\" > " + QFile::encodeName(seen));
    qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("gone"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    // `cache` is only named and not created here, so in the second case the run itself has to make
    // the folder.
    const struct
    {
        bool runtimeNamed;
        QString folder;
    } cases[] = {{true, runtime}, {false, cache}};
    for (const auto &c : cases) {
        if (c.runtimeNamed)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        QObject owner;
        Reports reports;
        ASSERT_TRUE(glyphor::runViewInEmulator(glyphor::startedDocument(), &owner, reports.sink()));
        waitForTheEmulator(owner);
        const QString used = QString::fromLocal8Bit(readTestFile(seen).trimmed());
        EXPECT_EQ(QFileInfo(used).absolutePath(), c.folder) << used.toStdString();
        EXPECT_TRUE(QDir(c.folder).isEmpty()) << used.toStdString();
        EXPECT_EQ(reports.texts, QStringList());
    }
}

// Failing as it starts, the emulator is reported with its exit code and what it wrote
// last; one that ends well, or fails only later, is not.
TEST_F(ViewEmulator, AnEmulatorThatFailsAsItStartsIsReported)
{
    const QByteArray manyLines = "for i in 1 2 3 4 5 6 7; do echo line $i; done";
    const struct
    {
        const char *what;
        QByteArray script;
        QString report; // empty: none
    } cases[] = {
        {"exit code", manyLines + "; echo on error >&2; exit 3",
         "The emulator \"%1\" ended as it started, with exit code 3. Its last lines:\n"
         "line 4\nline 5\nline 6\nline 7\non error"},
        {"silent", "exit 1", "The emulator \"%1\" ended as it started, with exit code 1."},
        {"crash", "echo bad memory; kill -KILL $$",
         "The emulator \"%1\" crashed as it started. Its last lines:\nbad memory"},
        {"success", manyLines, {}},
        {"late", "/bin/sleep 2.2; exit 1", {}},
    };
    // The `late` script runs for 2.2 seconds, long enough no longer to count as starting, so its
    // exit code 1 gives no report. The script that kills itself has no exit code and is called a
    // crash.
    for (const auto &c : cases) {
        const QString program = emulator(QStringLiteral("emu"), c.script);
        QObject owner;
        Reports reports;
        ASSERT_TRUE(glyphor::runViewInEmulator(glyphor::startedDocument(), &owner, reports.sink()))
            << c.what;
        waitForTheEmulator(owner);
        EXPECT_EQ(reports.texts,
                  c.report.isEmpty() ? QStringList() : QStringList{c.report.arg(program)})
            << c.what;
        EXPECT_EQ(leftInTemp(), QStringList()) << c.what;
    }
}

// What the emulator writes is taken from it as it comes and dropped, but for its last
// lines, so that a talkative one does not fill the editor's memory; ended, it leaves
// nothing behind.
TEST_F(ViewEmulator, OutputIsDroppedAndEndedEmulatorsLeaveNothing)
{
    const QString written = dir.filePath(QStringLiteral("written"));
    // 128 blocks of 65536 bytes are 8 MiB, far more than a pipe holds, so dd ends only if the
    // editor keeps reading, and `written` appears after that. exec puts sleep in the shell's
    // place, so the process id is that of the program still running.
    emulator(QStringLiteral("emu"), "/bin/dd if=/dev/zero bs=65536 count=128 2>/dev/null; : > " +
                                        QFile::encodeName(written) + "; exec /bin/sleep 60");
    QObject owner;
    Reports reports;
    ASSERT_TRUE(glyphor::runViewInEmulator(glyphor::startedDocument(), &owner, reports.sink()));
    const QList<QProcess *> processes = owner.findChildren<QProcess *>();
    ASSERT_EQ(processes.size(), 1);
    const qint64 pid = processes[0]->processId();
    const QDeadlineTimer deadline(30000);
    // The output is read on signals from the event loop, so events must be processed while
    // waiting; a plain sleep would leave dd stuck.
    while (!QFile::exists(written) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(QFile::exists(written));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_LT(processes[0]->bytesAvailable(), 1 << 20);
    EXPECT_EQ(leftInTemp().size(), 1);

    // This also deletes the process objects at once: no deferred deletion is sent before the
    // checks.
    glyphor::endViewEmulators(&owner);
    EXPECT_TRUE(owner.children().isEmpty());
    EXPECT_EQ(leftInTemp(), QStringList());
    // Signal 0 sends nothing and only asks whether the process exists; the call fails once the
    // process has ended and been collected.
    EXPECT_NE(::kill(pid_t(pid), 0), 0);
    EXPECT_EQ(reports.texts, QStringList());
}

TEST_F(ViewEmulator, WithoutOneItSaysHowToNameOne)
{
    QObject owner;
    Reports reports;
    const glyphor::Status none =
        glyphor::runViewInEmulator(glyphor::startedDocument(), &owner, reports.sink());
    ASSERT_FALSE(none.ok());
    EXPECT_TRUE(none.error().text.contains(QStringLiteral("GLYPHOR_EMULATOR")));
    EXPECT_TRUE(none.error().text.contains(QStringLiteral("atari800")));

    qputenv("GLYPHOR_EMULATOR",
            QFile::encodeName(dir.filePath(QStringLiteral("no-such-emulator"))));
    const glyphor::Status broken =
        glyphor::runViewInEmulator(glyphor::startedDocument(), &owner, reports.sink());
    ASSERT_FALSE(broken.ok());
    EXPECT_TRUE(broken.error().text.contains(QStringLiteral("no-such-emulator")))
        << broken.error().text.toStdString();
    EXPECT_EQ(leftInTemp(), QStringList());
    EXPECT_TRUE(owner.children().isEmpty());
    EXPECT_EQ(reports.texts, QStringList());
}
