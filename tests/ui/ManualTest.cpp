/*
 * Compares the key table in the manual's Markdown source with the keys of the program. The table
 * is parsed into a set, which is then searched for a fixed list of keys and for the shortcuts
 * found on the window's actions. The check runs from the program to the manual, so additional keys
 * in the table do not matter.
 */
#include "support/EditorFixture.h"

#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>

namespace {

// The keys the manual's "Keys" table names in its first column, as Qt writes them.
QSet<QString> keysInTheManual()
{
    QFile file(QStringLiteral(GLYPHOR_SOURCE_DIR "/docs/manual.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("\n## Keys\n"));
    if (start < 0)
        return {};
    // The search begins one past the newline that opens the Keys heading; from start itself it
    // would find that same heading again and the section would be empty. With no later heading end
    // is -1, and mid() takes the rest of the text.
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
    QSet<QString> keys;
    static const QRegularExpression row(QStringLiteral("^\\|([^|]*)\\|"),
                                        QRegularExpression::MultilineOption);
    static const QRegularExpression code(QStringLiteral("`([^`]+)`"));
    for (const auto &cell : row.globalMatch(text.mid(start, end < 0 ? -1 : end - start)))
        for (const auto &key : code.globalMatch(cell.captured(1)))
            keys.insert(key.captured(1));
    return keys;
}

} // namespace

using Manual = EditorTest;

TEST_F(Manual, ListsTheKeyTableAndTheAddedShortcuts)
{
    const QSet<QString> keys = keysInTheManual();
    ASSERT_FALSE(keys.isEmpty()) << "no Keys table in docs/manual.md";
    const char *const expected[] = {",",       ".",      "R",      "Shift+R", "M",
                                    "Shift+M", "1",      "2",      "3",       "I",
                                    "Ctrl+C",  "Ctrl+V", "Esc",    "Ctrl+Z",  "Ctrl+Y",
                                    "F9",      "Ctrl+S", "Ctrl+O", "Ctrl+Q",  "F1"};
    for (const char *key : expected)
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
}

TEST_F(Manual, ListsEveryShortcutOfTheWindow)
{
    const QSet<QString> keys = keysInTheManual();
    MainWindow &e = start();
    int shortcuts = 0;
    for (const QAction *action : e.findChildren<QAction *>())
        for (const QKeySequence &shortcut : action->shortcuts()) {
            // Portable text does not vary with platform or language, so it can be compared with
            // the manual's spelling.
            const QString key = shortcut.toString(QKeySequence::PortableText);
            EXPECT_TRUE(keys.contains(key))
                << key.toStdString() << " of " << action->objectName().toStdString();
            ++shortcuts;
        }
    // A window without shortcuts would pass the loop above with nothing checked.
    EXPECT_GT(shortcuts, 0);
}
