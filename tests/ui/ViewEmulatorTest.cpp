#include "ViewEmulator.h"
#include "StartedDocument.h"
#include "ViewExecutable.h"

#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace glyphor;

using glyphor::Document;

namespace {

// An environment of its own: the emulator variable, a PATH of one folder, and a folder
// for temporary files, all put back afterwards.
class ViewEmulator : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString bin = dir.filePath(QStringLiteral("bin"));
    QString temp = dir.filePath(QStringLiteral("temp"));

    void SetUp() override
    {
        QDir().mkpath(bin);
        QDir().mkpath(temp);
        for (const char *name : {"GLYPHOR_EMULATOR", "PATH", "TMPDIR"})
            saved.append({name, qgetenv(name)});
        qunsetenv("GLYPHOR_EMULATOR");
        qputenv("PATH", QFile::encodeName(bin));
        qputenv("TMPDIR", QFile::encodeName(temp));
    }
    void TearDown() override
    {
        for (const auto &[name, value] : saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    // A program that copies the file it is given to `copy` and ends; the PATH has no cp.
    QString copyingEmulator(const QString &name, const QString &copy)
    {
        const QString program = dir.filePath(name);
        writeTestFile(program, "#!/bin/sh\n/bin/cp \"$@\" " + QFile::encodeName(copy) + "\n");
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeUser);
        return program;
    }

    QStringList leftInTemp() const { return QDir(temp).entryList(QDir::Files | QDir::Hidden); }

private:
    QList<std::pair<const char *, QByteArray>> saved;
};

// Until the emulator has ended and its process object is gone.
void waitForTheEmulator(QObject &owner)
{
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
    EXPECT_EQ(glyphor::viewEmulatorCommand(), QStringList{onPath});

    qputenv("GLYPHOR_EMULATOR", "atari800 -xl \"-config file\"");
    EXPECT_EQ(glyphor::viewEmulatorCommand(), (QStringList{"atari800", "-xl", "-config file"}));
}

TEST_F(ViewEmulator, RunsOnATemporaryExecutableRemovedAfterwards)
{
    const QString copy = dir.filePath(QStringLiteral("seen.xex"));
    qputenv("GLYPHOR_EMULATOR", QFile::encodeName(copyingEmulator(QStringLiteral("emu"), copy)));
    Document doc = glyphor::startedDocument();
    doc.gfx = true;

    QObject owner;
    ASSERT_TRUE(glyphor::runViewInEmulator(doc, &owner).ok());
    waitForTheEmulator(owner);
    EXPECT_EQ(readTestFile(copy), glyphor::viewExecutable(doc));
    EXPECT_EQ(leftInTemp(), QStringList());
    EXPECT_TRUE(owner.findChildren<QProcess *>().isEmpty());
}

TEST_F(ViewEmulator, WithoutOneItSaysHowToNameOne)
{
    QObject owner;
    const glyphor::Status none = glyphor::runViewInEmulator(glyphor::startedDocument(), &owner);
    ASSERT_FALSE(none.ok());
    EXPECT_TRUE(none.error().text.contains(QStringLiteral("GLYPHOR_EMULATOR")));
    EXPECT_TRUE(none.error().text.contains(QStringLiteral("atari800")));

    qputenv("GLYPHOR_EMULATOR",
            QFile::encodeName(dir.filePath(QStringLiteral("no-such-emulator"))));
    const glyphor::Status broken = glyphor::runViewInEmulator(glyphor::startedDocument(), &owner);
    ASSERT_FALSE(broken.ok());
    EXPECT_TRUE(broken.error().text.contains(QStringLiteral("no-such-emulator")))
        << broken.error().text.toStdString();
    EXPECT_EQ(leftInTemp(), QStringList());
    EXPECT_TRUE(owner.children().isEmpty());
}
