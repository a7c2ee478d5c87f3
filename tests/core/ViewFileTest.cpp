#include "ViewFile.h"
#include "Document.h"

#include "CarriedFiles.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace glyphor;

namespace {

// A well-formed object of the given version; tests change single members of it.
QJsonObject validView(int version = 2007)
{
    QJsonObject o;
    o[QStringLiteral("version")] = QString::number(version);
    o[QStringLiteral("coloredGfx")] = QStringLiteral("0");
    o[QStringLiteral("chars")] = QString(version >= 2007 ? 2080 : 1664, u'0');
    o[QStringLiteral("lines")] = QString(52, u'0');
    o[QStringLiteral("colors")] = QStringLiteral("0E0028CA9446");
    o[QStringLiteral("fontname1")] = QStringLiteral("a.fnt");
    o[QStringLiteral("fontname2")] = QStringLiteral("b.fnt");
    o[QStringLiteral("data")] = QString(4096, u'0');
    if (version >= 2007)
        o[QStringLiteral("fortyBytes")] = QStringLiteral("1");
    return o;
}

QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

ViewFileResult parse(const QJsonObject &o)
{
    return parseViewFile(compact(o), QStringLiteral("v.atrview"));
}

QString text(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(ViewFileWriter, WritesOneLineOfKeysInOrderWithUpperCaseHex)
{
    glyphor::Document s;
    s.viewCells[viewCell(1, 0)] = 0xAB;
    s.viewCells[viewCell(0, 1)] = 0x01;
    s.viewCells[viewCell(39, 25)] = 0x7F;
    s.lineFonts.fill(1);
    s.lineFonts[3] = 2;
    s.lineFonts[4] = 0; // damaged values are written as value - 1 modulo 256
    s.lineFonts[5] = 3;
    s.registers = {0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46};
    s.fourColour = true;
    s.fonts[0] = 0xFF;
    s.fonts[2047] = 0x5a;
    s.fontFile1 = QStringLiteral("a.fnt");
    s.fortyColumns = true;

    QByteArray chars(2080, '0');
    chars.replace(2, 2, "AB");
    chars.replace(80, 2, "01");
    chars.replace(2078, 2, "7F");
    QByteArray lines(52, '0');
    lines.replace(6, 6, "01FF02");
    QByteArray data(4096, '0');
    data.replace(0, 2, "FF");
    data.replace(4094, 2, "5A");
    const QByteArray expected = R"({"version":"2007","coloredGfx":"1","chars":")" + chars +
                                R"(","lines":")" + lines +
                                R"(","colors":"0E0028CA9446","fontname1":"a.fnt","fontname2":"",)"
                                R"("data":")" +
                                data + R"(","fortyBytes":"1"})";
    EXPECT_EQ(expected.size(), 6366 + 5);
    EXPECT_EQ(viewFileBytes(s), expected);

    s.fourColour = false;
    s.fortyColumns = false;
    const QByteArray off = viewFileBytes(s);
    EXPECT_TRUE(off.contains(R"("coloredGfx":"0")"));
    EXPECT_TRUE(off.endsWith(R"("fortyBytes":"0"})"));
}

TEST(ViewFileWriter, EscapesNamesSoTheyParseBack)
{
    const struct
    {
        QString name;
        QByteArray written;
    } cases[] = {
        {text("a\"b"), R"(a\"b)"},
        {text("c:\\d/e"), R"(c:\\d\/e)"},
        {text("\b\t\n\f\r"), R"(\b\t\n\f\r)"},
        {text("\x01\x1f|\x7f"), "\\u0001\\u001F|\x7f"},
        {text("Sch\xc3\xb6n.fnt"), "Sch\xc3\xb6n.fnt"},
    };
    for (const auto &c : cases) {
        glyphor::Document s;
        s.fontFile1 = c.name;
        const QByteArray bytes = viewFileBytes(s);
        EXPECT_TRUE(bytes.contains(R"("fontname1":")" + c.written + R"(","fontname2")"))
            << bytes.toStdString();
        EXPECT_EQ(bytes.size(), 6366 + c.written.size());
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << c.written.toStdString();
        EXPECT_EQ(doc.object().value(QStringLiteral("fontname1")).toString(), c.name);
    }
}

TEST(ViewFileRoundTrip, FortyColumnFourColourViewWithFontsComesBackExactly)
{
    QTemporaryDir dir;
    glyphor::Document s;
    for (size_t i = 0; i < s.viewCells.size(); ++i)
        s.viewCells[i] = quint8(i * 7 + 3);
    for (size_t r = 0; r < s.lineFonts.size(); ++r)
        s.lineFonts[r] = quint8(r % 2 + 1);
    s.lineFonts[6] = 0;
    s.lineFonts[7] = 3;
    s.registers = {0x1E, 0x10, 0x44, 0x86, 0xFA, 0x02};
    s.fourColour = true;
    for (size_t i = 0; i < s.fonts.size(); ++i)
        s.fonts[i] = quint8(i * 13 + i / 256);
    s.fontFile1 = dir.filePath(QStringLiteral("one.fnt"));
    s.fontFile2 = dir.filePath(QStringLiteral("two.fnt"));
    s.fortyColumns = true;

    const QString path = dir.filePath(QStringLiteral("v.atrview"));
    const glyphor::Status written = writeViewFile(path, s);
    ASSERT_TRUE(written) << written.error().text.toStdString();
    const ViewFileResult r = readViewFile(path);
    ASSERT_EQ(r.status, ViewFileStatus::Loaded) << r.error.toStdString();
    EXPECT_EQ(r.version, 2007);
    EXPECT_EQ(r.rowWidth, 40);
    ViewBuffer viewCells;
    viewCells.fill(0xEE);
    LineFonts lineFonts;
    lineFonts.fill(9);
    r.patch.applyTo(viewCells, lineFonts);
    EXPECT_EQ(viewCells, s.viewCells);
    EXPECT_EQ(lineFonts, s.lineFonts);
    EXPECT_EQ(r.registers, s.registers);
    EXPECT_TRUE(r.fourColour);
    EXPECT_EQ(r.fonts, s.fonts);
    EXPECT_EQ(r.fontFile1, s.fontFile1);
    EXPECT_EQ(r.fontFile2, s.fontFile2);
    EXPECT_EQ(r.widthText, QStringLiteral("1"));
    EXPECT_TRUE(viewWidthAfterLoad(r.widthText, false));
}

TEST(ViewFileWriter, FailureNamesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/v.atrview"));
    const glyphor::Status refused = writeViewFile(path, glyphor::Document{});
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error().text.contains(path)) << refused.error().text.toStdString();
}

TEST(ViewFileReader, CarriedDefaultViewFillsThirtyTwoColumns)
{
    const QByteArray font =
        readTestFile(QStringLiteral(GLYPHOR_SOURCE_DIR "/tests/fixtures/standard-charset.fnt"));
    ASSERT_EQ(font.size(), 1024);
    const ViewFileResult r =
        parseViewFile(readCarriedFile(CarriedFile::DefaultView), QStringLiteral("default.atrview"));
    ASSERT_EQ(r.status, ViewFileStatus::Loaded) << r.error.toStdString();
    EXPECT_EQ(r.version, 1911);
    EXPECT_EQ(r.rowWidth, 32);
    EXPECT_EQ(r.widthText, QStringLiteral("0"));
    EXPECT_FALSE(viewWidthAfterLoad(r.widthText, true));
    EXPECT_EQ(r.fontFile1, QStringLiteral("Default.fnt"));
    EXPECT_EQ(r.fontFile2, QStringLiteral("Default.fnt"));
    EXPECT_FALSE(r.fourColour);
    EXPECT_EQ(r.registers, (ColourRegisters{0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46}));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(r.fonts.data()), 2048), font + font);

    ViewBuffer viewCells;
    viewCells.fill(0xEE);
    LineFonts lineFonts;
    lineFonts.fill(2);
    r.patch.applyTo(viewCells, lineFonts);
    LineFonts ones;
    ones.fill(1);
    EXPECT_EQ(lineFonts, ones);
    EXPECT_EQ(viewCells[viewCell(3, 2)], 0x34);
    EXPECT_EQ(viewCells[viewCell(27, 2)], 0x73);
    EXPECT_EQ(viewCells[viewCell(23, 3)], 0x67);
    for (int row = 0; row < ViewRows; ++row) {
        EXPECT_EQ(viewCells[viewCell(31, row)], 0) << row;
        for (int c = 32; c < ViewColumns; ++c)
            ASSERT_EQ(viewCells[viewCell(c, row)], 0xEE) << c << "," << row;
    }

    // Read from a folder, the names land beside the view file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.atrview"));
    writeTestFile(path, readCarriedFile(CarriedFile::DefaultView));
    EXPECT_EQ(readViewFile(path).fontFile1, dir.filePath(QStringLiteral("Default.fnt")));
}

TEST(ViewFileReader, RefusesBrokenFilesWithoutHandingOutAnything)
{
    using Change = std::function<void(QJsonObject &)>;
    auto set = [](const char *key, QJsonValue v) {
        return Change([=](QJsonObject &o) { o[QLatin1String(key)] = v; });
    };
    auto drop = [](const char *key) {
        return Change([=](QJsonObject &o) { o.remove(QLatin1String(key)); });
    };
    const struct
    {
        const char *what;
        QByteArray line; // used when set, else validView() with the change
        Change change;
        ViewFileStatus status;
        QString error;
    } cases[] = {
        {"old version", R"({"version":"1900"})", {}, ViewFileStatus::OldVersion, {}},
        {"old version as number", R"({"version":12})", {}, ViewFileStatus::OldVersion, {}},
        {"several lines",
         QJsonDocument(validView()).toJson(QJsonDocument::Indented),
         {},
         ViewFileStatus::Broken,
         text("Viewfile broken")},
        {"not json", "version 2007", {}, ViewFileStatus::Broken, text("Viewfile broken")},
        {"array", "[2007]", {}, ViewFileStatus::Broken, text("Viewfile broken")},
        {"empty", "", {}, ViewFileStatus::Broken, text("Viewfile broken")},
        {"no version", {}, drop("version"), ViewFileStatus::Broken, text("Viewfile broken")},
        {"version text",
         {},
         set("version", text("20O7")),
         ViewFileStatus::Broken,
         text("Viewfile broken")},
        {"version fraction",
         {},
         set("version", 2007.5),
         ViewFileStatus::Broken,
         text("Viewfile broken")},
        {"version bool", {}, set("version", true), ViewFileStatus::Broken, text("Viewfile broken")},
        {"no fortyBytes",
         {},
         drop("fortyBytes"),
         ViewFileStatus::Broken,
         text("Viewfile broken: Value 'fortyBytes' not found")},
        {"no chars",
         {},
         drop("chars"),
         ViewFileStatus::Broken,
         text("Viewfile broken: Value 'chars' not found")},
        {"no fontname2",
         {},
         drop("fontname2"),
         ViewFileStatus::Broken,
         text("Viewfile broken: Value 'fontname2' not found")},
        {"gfx text",
         {},
         set("coloredGfx", text("x")),
         ViewFileStatus::Broken,
         text("Viewfile broken: Value 'coloredGfx' is not a whole number")},
        {"name bool",
         {},
         set("fontname1", false),
         ViewFileStatus::Broken,
         text("Viewfile broken: Value 'fontname1' is not a text")},
        {"lines array",
         {},
         set("lines", QJsonArray{1}),
         ViewFileStatus::Broken,
         text("Viewfile broken: Value 'lines' is not a text")},
        {"bad pair in chars",
         {},
         set("chars", QString(10, u'0') + text("G1") + QString(2068, u'0')),
         ViewFileStatus::InvalidValue,
         text("'$G1' is not a valid integer value")},
        {"data too short",
         {},
         set("data", QString(4094, u'0')),
         ViewFileStatus::InvalidValue,
         text("'$' is not a valid integer value")},
        {"colors too short",
         {},
         set("colors", text("0E0028CA94")),
         ViewFileStatus::InvalidValue,
         text("'$' is not a valid integer value")},
        {"old rows too short",
         {},
         [](QJsonObject &o) {
             o[QStringLiteral("version")] = 1911;
             o[QStringLiteral("chars")] = QString(1662, u'0');
         },
         ViewFileStatus::InvalidValue,
         text("'$' is not a valid integer value")},
    };
    for (const auto &c : cases) {
        QByteArray line = c.line;
        if (c.change) {
            QJsonObject o = validView();
            c.change(o);
            line = compact(o);
        }
        const ViewFileResult r = parseViewFile(line, QStringLiteral("v.atrview"));
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_TRUE(r.patch.cellSet.none() && r.patch.lineSet.none()) << c.what;
        EXPECT_TRUE(r.fontFile1.isEmpty()) << c.what;
    }
}

TEST(ViewFileReader, AcceptsNumbersStringsAndNullWhereTheFormatAllows)
{
    QJsonObject o = validView();
    o[QStringLiteral("version")] = 2007;
    o[QStringLiteral("coloredGfx")] = 1;
    o[QStringLiteral("fontname1")] = 12;
    o[QStringLiteral("fontname2")] = QJsonValue::Null;
    o[QStringLiteral("fortyBytes")] = QStringLiteral("2");
    // Row 1 column 0 is pair 40; the last pair is cut short and read from its one digit.
    QString chars(2079, u'0');
    chars.replace(80, 2, QStringLiteral("5c"));
    chars[2078] = u'F';
    o[QStringLiteral("chars")] = chars;
    o[QStringLiteral("lines")] = QStringLiteral("01FFff") + QString(46, u'0');
    ViewFileResult r = parse(o);
    ASSERT_EQ(r.status, ViewFileStatus::Loaded) << r.error.toStdString();
    EXPECT_TRUE(r.fourColour);
    EXPECT_EQ(r.fontFile1, QStringLiteral("12"));
    EXPECT_EQ(r.fontFile2, QString());
    EXPECT_EQ(r.widthText, QStringLiteral("2"));
    EXPECT_TRUE(viewWidthAfterLoad(r.widthText, true));
    EXPECT_FALSE(viewWidthAfterLoad(r.widthText, false));
    EXPECT_EQ(r.patch.cells[viewCell(0, 1)], 0x5C);
    EXPECT_EQ(r.patch.cells[viewCell(39, 25)], 0x0F);
    EXPECT_EQ(r.patch.lines[0], 2);
    EXPECT_EQ(r.patch.lines[1], 0);
    EXPECT_EQ(r.patch.lines[2], 0);
    EXPECT_EQ(r.patch.lines[3], 1);

    // Only the first line counts; a version given as text with its old row width.
    o = validView(1911);
    o[QStringLiteral("coloredGfx")] = QStringLiteral("2");
    r = parseViewFile(compact(o) + "\r\nnot json", QStringLiteral("v.atrview"));
    ASSERT_EQ(r.status, ViewFileStatus::Loaded) << r.error.toStdString();
    EXPECT_EQ(r.rowWidth, 32);
    EXPECT_FALSE(r.fourColour);
    EXPECT_EQ(r.patch.cellSet.count(), size_t(32 * 26));
    EXPECT_FALSE(r.patch.cellSet.test(viewCell(32, 0)));

    // A name in an 8-bit code page rather than UTF-8 is read as Latin-1.
    QByteArray line = compact(validView());
    line.replace("\"a.fnt\"", "\"Caf\xe9.fnt\"");
    r = parseViewFile(line, QStringLiteral("v.atrview"));
    ASSERT_EQ(r.status, ViewFileStatus::Loaded) << r.error.toStdString();
    EXPECT_EQ(r.fontFile1, text("Caf\xc3\xa9.fnt"));
}

TEST(ViewFileReader, NamesFromTheFileStayInItsFolder)
{
    const struct
    {
        const char *viewFile, *fontName, *expected;
    } cases[] = {
        {"/views/v.atrview", "sub/dir/x.fnt", "/views/x.fnt"},
        {"/views/v.atrview", "../x.fnt", "/views/x.fnt"},
        {"/views/v.atrview", "/etc/x.fnt", "/views/x.fnt"},
        {"/views/v.atrview", "C:\\fonts\\x.fnt", "/views/x.fnt"},
        {"/views/v.atrview", "D:x.fnt", "/views/x.fnt"},
        {"rel/v.atrview", "x.fnt", "rel/x.fnt"},
        {"default.atrview", "Default.fnt", "Default.fnt"},
        {"default.atrview", "/tmp/a/b.fnt", "b.fnt"},
        {"/views/v.atrview", "", ""},
        {"/views/v.atrview", "..", ""},
        {"/views/v.atrview", "fonts/", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(confineFontName(text(c.fontName), text(c.viewFile)), text(c.expected))
            << c.viewFile << " " << c.fontName;
    }

    QJsonObject o = validView();
    o[QStringLiteral("fontname1")] = QStringLiteral("../../home/user/.bashrc");
    o[QStringLiteral("fontname2")] = QStringLiteral("/etc/passwd");
    const ViewFileResult r = parseViewFile(compact(o), QStringLiteral("/views/v.atrview"));
    EXPECT_EQ(r.fontFile1, QStringLiteral("/views/.bashrc"));
    EXPECT_EQ(r.fontFile2, QStringLiteral("/views/passwd"));
}

TEST(ViewFileReader, UnreadableFileNamesFileAndReason)
{
    QTemporaryDir dir;
    for (const QString &path : {dir.filePath(QStringLiteral("none.atrview")), dir.path()}) {
        const ViewFileResult r = readViewFile(path);
        EXPECT_EQ(r.status, ViewFileStatus::Unreadable);
        EXPECT_TRUE(r.error.contains(path)) << r.error.toStdString();
        EXPECT_TRUE(r.patch.cellSet.none());
    }
}
