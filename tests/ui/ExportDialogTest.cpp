#include "ExportDialog.h"
#include "ExportGenerators.h"

#include "support/FakeDesktop.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace glyphor;

namespace {

const QString ListingHelp = QStringLiteral(
    "This export option generates basic .LST file that can be easily incorporated to your own "
    "basic source with ENTER \"D:filename.LST\". Export file contains Basic lines 0 to 13 with "
    "assembly routine that very quickly deploys font to memtop.");

const QStringList DecimalOrHex = {"Byte in decimal", "Byte in hexadecimal"};

QStringList items(const QComboBox *c)
{
    QStringList list;
    for (int i = 0; i < c->count(); ++i)
        list << c->itemText(i);
    return list;
}

// The preview shows CR LF line breaks as plain line ends.
QString shown(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

class ExportWindowTest : public ::testing::Test
{
protected:
    FakeDesktop fake;
    FontBuffer fonts{};
    QImage panel{512, 256, QImage::Format_RGB32};
    QString workingFolder = QStringLiteral("/home/artist/fonts/");
    ExportDialog form{fonts, panel, workingFolder};
    QTemporaryDir dir;

    // Filled after the dialog exists: it must read the editor's current state, not a copy.
    void SetUp() override
    {
        for (int i = 0; i < int(fonts.size()); ++i)
            fonts[size_t(i)] = quint8(i * 37 + (i / FontBytes) * 11);
        for (int y = 0; y < panel.height(); ++y)
            for (int x = 0; x < panel.width(); ++x)
                panel.setPixel(x, y, qRgb(x / 2, y, (x + 3 * y) & 0xFF));
        form.show();
    }

    // What a pick from the drop-down list does.
    static void choose(QComboBox *c, const QString &item)
    {
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static void typeOver(QComboBox *c, const QString &text)
    {
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), text);
    }
    QString preview() const { return form.preview->toPlainText(); }
    QString firstLine() const { return preview().section(QLatin1Char('\n'), 0, 0); }
    void save(const QString &fileName)
    {
        fake.fileNames.push_back(fileName);
        QTest::mouseClick(form.exportButton, Qt::LeftButton);
    }
};

TEST_F(ExportWindowTest, FirstOpeningOffersFontOneAndNothingToSave)
{
    EXPECT_EQ(form.fontBox->currentText(), "1");
    EXPECT_EQ(form.chosenFont(), FontSlot::Font1);
    EXPECT_EQ(form.chosenExportType(), -1);
    EXPECT_EQ(form.typeBox->currentText(), "Select an item");
    EXPECT_EQ(form.dataTypeBox->currentText(), "Select an item");
    EXPECT_FALSE(form.dataTypeBox->isEnabled());
    EXPECT_FALSE(form.exportButton->isEnabled());
    EXPECT_TRUE(preview().isEmpty());
}

TEST_F(ExportWindowTest, EachExportTypeFillsDataTypesAndPreview)
{
    const struct
    {
        QString type;
        QStringList dataTypes;
        bool choice;
        QString preview;
    } cases[] = {
        {"Assembler", DecimalOrHex, true, shown(fontTextPreview(fonts, FontSlot::Font1, 1, 0))},
        {"Image BMP", {"Binary"}, false, ""}, // empties what the text type left
        {"Action! ", DecimalOrHex, true, shown(fontTextPreview(fonts, FontSlot::Font1, 2, 0))},
        {"Atari Basic",
         {"Byte in decimal"},
         false,
         shown(fontTextPreview(fonts, FontSlot::Font1, 3, 0))},
        {"Basic listing file", {"Basic listing"}, false, ListingHelp},
        {"FastBasic",
         {"Byte in decimal"},
         false,
         shown(fontTextPreview(fonts, FontSlot::Font1, 4, 0))},
        {"MADS dta", DecimalOrHex, true, shown(fontTextPreview(fonts, FontSlot::Font1, 5, 0))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        choose(form.typeBox, c.type);
        EXPECT_EQ(items(form.dataTypeBox), c.dataTypes);
        EXPECT_EQ(form.chosenDataType(), 0);
        EXPECT_EQ(form.dataTypeBox->isEnabled(), c.choice);
        EXPECT_TRUE(form.exportButton->isEnabled());
        EXPECT_EQ(preview(), c.preview);
    }
    choose(form.typeBox, "Assembler");
    EXPECT_EQ(firstLine(), "\t.BYTE 0,37,74,111,148,185,222,3");
}

TEST_F(ExportWindowTest, HexadecimalTurnsValuesIntoDollarDigits)
{
    const struct
    {
        QString type;
        int number;
        QString firstLine;
    } cases[] = {
        {"Assembler", 1, "\t.BYTE $00,$25,$4A,$6F,$94,$B9,$DE,$03"},
        {"Action! ", 2, "PROC font()=["},
        {"MADS dta", 5, "\tdta $00,$25,$4A,$6F,$94,$B9,$DE,$03"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        choose(form.typeBox, c.type);
        choose(form.dataTypeBox, "Byte in hexadecimal");
        EXPECT_EQ(preview(), shown(fontTextPreview(fonts, FontSlot::Font1, c.number, 1)));
        EXPECT_EQ(firstLine(), c.firstLine);
        // A data type typed over counts as decimal.
        typeOver(form.dataTypeBox, "x");
        EXPECT_EQ(form.chosenDataType(), -1);
        EXPECT_EQ(preview(), shown(fontTextPreview(fonts, FontSlot::Font1, c.number, 0)));
    }
}

TEST_F(ExportWindowTest, SwitchingTheFontRefreshesThePreview)
{
    const struct
    {
        const char *way;
        std::function<void(QComboBox *)> pickFontTwo;
    } ways[] = {
        {"from the list", [](QComboBox *c) { choose(c, "2"); }},
        {"typed", [](QComboBox *c) { typeOver(c, "2"); }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        choose(form.fontBox, "1");
        choose(form.typeBox, "MADS dta");
        w.pickFontTwo(form.fontBox);
        EXPECT_EQ(form.chosenFont(), FontSlot::Font2);
        EXPECT_EQ(preview(), shown(fontTextPreview(fonts, FontSlot::Font2, 5, 0)));
        EXPECT_EQ(firstLine(), "\tdta 11,48,85,122,159,196,233,14");
    }
}

TEST_F(ExportWindowTest, FontTypedOverBuildsNothingAndExportsNothing)
{
    choose(form.typeBox, "Assembler");
    const QString before = preview();
    typeOver(form.fontBox, "3");
    EXPECT_EQ(form.chosenFont(), std::nullopt);
    choose(form.dataTypeBox, "Byte in hexadecimal");
    EXPECT_EQ(preview(), before);
    save(dir.filePath("never.txt"));
    EXPECT_TRUE(fake.filters.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("never.txt")));
}

TEST_F(ExportWindowTest, SaveAsAsksOnceAndWritesTheChosenExport)
{
    const struct
    {
        QString font, type, dataType;
        QString filter, suffix;
        QByteArray bytes;
    } cases[] = {
        {"1", "Image BMP", "", "Font1 (*.bmp)", "bmp", fontBitmap(panel, FontSlot::Font1)},
        {"2", "Image BMP", "", "Font2 (*.bmp)", "bmp", fontBitmap(panel, FontSlot::Font2)},
        {"2", "Assembler", "Byte in hexadecimal", "Font2 (*.txt)", "txt",
         fontText(fonts, FontSlot::Font2, 1, 1)},
        {"1", "Action! ", "", "Font1 (*.txt)", "txt", fontText(fonts, FontSlot::Font1, 2, 0)},
        {"1", "FastBasic", "", "Font1 (*.txt)", "txt", fontText(fonts, FontSlot::Font1, 4, 0)},
        {"2", "Basic listing file", "", "Font2 (*.lst)", "lst",
         basicListing(fonts, FontSlot::Font2)},
    };
    ASSERT_NE(fontBitmap(panel, FontSlot::Font1), fontBitmap(panel, FontSlot::Font2));
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter.toStdString() + " " + c.type.toStdString());
        fake.filters.clear();
        fake.suffixes.clear();
        fake.folders.clear();
        choose(form.fontBox, c.font);
        choose(form.typeBox, c.type);
        if (!c.dataType.isEmpty())
            choose(form.dataTypeBox, c.dataType);
        const QString file = dir.filePath(QStringLiteral("out%1.%2").arg(++n).arg(c.suffix));
        save(file);
        EXPECT_EQ(fake.filters, QStringList{c.filter});
        EXPECT_EQ(fake.suffixes, QStringList{c.suffix});
        EXPECT_EQ(fake.folders, QStringList{workingFolder});
        EXPECT_EQ(readTestFile(file), c.bytes);
        EXPECT_TRUE(fake.messages.empty());
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(fake.notes.size(), size_t(n));
        EXPECT_EQ(fake.notes.back().control, form.exportButton);
        EXPECT_EQ(fake.notes.back().text, QStringLiteral("Saved \"%1\"").arg(file));
    }
}

TEST_F(ExportWindowTest, SaveIntoMissingFolderShowsTheErrorAndStaysOpen)
{
    choose(form.typeBox, "Atari Basic");
    const QString file = dir.filePath("missing/font.txt");
    save(file);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].caption, "Atari Glyphor");
    EXPECT_EQ(fake.messages[0].icon, Desktop::Icon::Error);
    EXPECT_TRUE(fake.messages[0].text.contains(file)) << fake.messages[0].text.toStdString();
    EXPECT_GT(fake.messages[0].text.size(), file.size() + 15); // and why
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(fake.notes.empty());
}

TEST_F(ExportWindowTest, ClipboardGetsThePreviewAsShown)
{
    const struct
    {
        QString type;
        QString clipboard;
    } cases[] = {
        {"Basic listing file", ListingHelp},
        {"Atari Basic", fontTextPreview(fonts, FontSlot::Font1, 3, 0)},
        {"Image BMP", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        fake.clipboard = "old";
        choose(form.typeBox, c.type);
        QTest::mouseClick(form.copyButton, Qt::LeftButton);
        EXPECT_EQ(fake.clipboard, c.clipboard);
    }
}

TEST_F(ExportWindowTest, ClosingResetsTheTypesAndKeepsTheFont)
{
    const struct
    {
        const char *way;
        std::function<void(ExportDialog &)> close;
    } ways[] = {
        {"Cancel",
         [](ExportDialog &f) { QTest::mouseClick(f.cancelButton, Qt::LeftButton); }},
        {"Esc", [](ExportDialog &f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"window manager", [](ExportDialog &f) { f.close(); }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        form.show();
        choose(form.fontBox, "2");
        choose(form.typeBox, "Assembler");
        w.close(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.chosenFont(), FontSlot::Font2);
        EXPECT_EQ(form.chosenExportType(), -1);
        EXPECT_EQ(form.chosenDataType(), -1);
        EXPECT_EQ(form.typeBox->currentText(), "select an item");
        EXPECT_EQ(form.dataTypeBox->currentText(), "select an item");
        EXPECT_FALSE(form.dataTypeBox->isEnabled());
        EXPECT_FALSE(form.exportButton->isEnabled());

        // Reopened, the kept font is the one exported.
        form.preview->clear();
        form.show();
        choose(form.typeBox, "FastBasic");
        EXPECT_EQ(preview(), shown(fontTextPreview(fonts, FontSlot::Font2, 4, 0)));
    }
}

TEST_F(ExportWindowTest, CtrlASelectsTheWholePreview)
{
    choose(form.typeBox, "Action! ");
    QTest::keyClick(form.preview, Qt::Key_B);
    EXPECT_FALSE(form.preview->textCursor().hasSelection());
    EXPECT_EQ(preview(), shown(fontTextPreview(fonts, FontSlot::Font1, 2, 0))); // read-only
    QTest::keyClick(form.preview, Qt::Key_A, Qt::ControlModifier);
    const QTextCursor cursor = form.preview->textCursor();
    EXPECT_EQ(cursor.selectionStart(), 0);
    EXPECT_EQ(cursor.selectionEnd(), form.preview->document()->characterCount() - 1);
}

} // namespace
