#include "ViewFile.h"

#include "Document.h"
#include "FileNames.h"

#include "HexText.h"
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <cmath>

namespace glyphor {

void ViewPatch::setCell(int column, int row, quint8 code)
{
    cells[size_t(viewCell(column, row))] = code;
    cellSet.set(size_t(viewCell(column, row)));
}

void ViewPatch::setLine(int row, quint8 font)
{
    lines[size_t(row)] = font;
    lineSet.set(size_t(row));
}

void ViewPatch::applyTo(ViewBuffer &viewCells, LineFonts &lineFonts) const
{
    for (size_t i = 0; i < viewCells.size(); ++i) {
        if (cellSet.test(i))
            viewCells[i] = cells[i];
    }
    for (size_t r = 0; r < lineFonts.size(); ++r) {
        if (lineSet.test(r))
            lineFonts[r] = lines[r];
    }
}

// ---- writing ----

namespace {

const char ViewKeyVersion[] = "version";
const char ViewKeyColouredGfx[] = "coloredGfx";
const char ViewKeyChars[] = "chars";
const char ViewKeyLines[] = "lines";
const char ViewKeyColours[] = "colors";
const char ViewKeyFontName1[] = "fontname1";
const char ViewKeyFontName2[] = "fontname2";
const char ViewKeyData[] = "data";
const char ViewKeyFortyBytes[] = "fortyBytes";

constexpr int FirstReadVersion = 1911;
constexpr int FortyColumnVersion = 2007;

// Escapes the characters JSON requires plus the slash; every other control character,
// and a lone surrogate half, which has no UTF-8 form, becomes \uXXXX so the text always
// parses back as it was.
void appendJsonText(QByteArray &out, const QString &text)
{
    static const char digits[] = "0123456789ABCDEF";
    auto escape = [&](char16_t u) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += digits[(u >> shift) & 15];
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        switch (u) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '/':
            out += "\\/";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (u < 0x20) {
                escape(u);
            } else if (u < 0x80) {
                out += char(u);
            } else if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
                       text[i + 1].isLowSurrogate()) {
                out += QStringView(text).mid(i, 2).toUtf8();
                ++i;
            } else if (QChar::isSurrogate(u)) {
                escape(u);
            } else {
                out += QStringView(text).mid(i, 1).toUtf8();
            }
        }
    }
}

void appendMember(QByteArray &out, const char *key, const QString &value)
{
    out += out.isEmpty() ? "{\"" : ",\"";
    out += key;
    out += "\":\"";
    appendJsonText(out, value);
    out += '"';
}

} // namespace

QByteArray viewFileBytes(const Document &state)
{
    std::array<quint8, ViewColumns * ViewRows> rowMajor;
    for (int r = 0; r < ViewRows; ++r) {
        for (int c = 0; c < ViewColumns; ++c)
            rowMajor[size_t(r * ViewColumns + c)] = state.viewCells[size_t(viewCell(c, r))];
    }
    // Only a damaged file brings line fonts other than 1 and 2. Writing value - 1 modulo
    // 256 keeps each entry one pair and gives the same value back on reading (0 as "FF").
    LineFonts lines;
    for (size_t r = 0; r < lines.size(); ++r)
        lines[r] = quint8(state.lineFonts[r] - 1);

    QByteArray out;
    out.reserve(6400 + 3 * (state.fontFile1.size() + state.fontFile2.size()));
    appendMember(out, ViewKeyVersion, QString::number(FortyColumnVersion));
    appendMember(out, ViewKeyColouredGfx,
                 state.fourColour ? QStringLiteral("1") : QStringLiteral("0"));
    appendMember(out, ViewKeyChars, hexBytes(rowMajor.data(), qsizetype(rowMajor.size())));
    appendMember(out, ViewKeyLines, hexBytes(lines.data(), qsizetype(lines.size())));
    appendMember(out, ViewKeyColours,
                 hexBytes(state.registers.data(), qsizetype(state.registers.size())));
    appendMember(out, ViewKeyFontName1, state.fontFile1);
    appendMember(out, ViewKeyFontName2, state.fontFile2);
    appendMember(out, ViewKeyData, hexBytes(state.fonts.data(), qsizetype(state.fonts.size())));
    appendMember(out, ViewKeyFortyBytes,
                 state.fortyColumns ? QStringLiteral("1") : QStringLiteral("0"));
    out += '}';
    return out;
}

Status writeViewFile(const QString &filename, const Document &state)
{
    return writeFileAtomically(filename, viewFileBytes(state));
}

// ---- reading ----

namespace {

enum class Take
{
    Ok,
    Missing,
    Unusable
};

bool isWholeDecimal(const QString &s)
{
    qsizetype i = !s.isEmpty() && (s[0] == u'+' || s[0] == u'-') ? 1 : 0;
    if (i >= s.size())
        return false;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return false;
    }
    return true;
}

// A JSON number or a string holding a whole decimal number.
Take takeInteger(const QJsonObject &o, const char *key, int &out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return Take::Missing;
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d != std::floor(d) || d < INT_MIN || d > INT_MAX)
            return Take::Unusable;
        out = int(d);
        return Take::Ok;
    }
    if (v.isString()) {
        const QString s = v.toString();
        bool ok = false;
        const int n = isWholeDecimal(s) ? s.toInt(&ok, 10) : 0;
        if (!ok)
            return Take::Unusable;
        out = n;
        return Take::Ok;
    }
    return Take::Unusable;
}

// A JSON string, or the text of a JSON number; null reads as empty.
Take takeText(const QJsonObject &o, const char *key, QString &out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return Take::Missing;
    if (v.isString())
        out = v.toString();
    else if (v.isDouble())
        out = v.toVariant().toString();
    else if (v.isNull())
        out.clear();
    else
        return Take::Unusable;
    return Take::Ok;
}

QString describe(Take t, const char *key, const char *expected)
{
    if (t == Take::Missing)
        return QStringLiteral("Value '%1' not found").arg(QLatin1String(key));
    return QStringLiteral("Value '%1' is not %2").arg(QLatin1String(key), QLatin1String(expected));
}

QByteArray firstLine(const QByteArray &bytes)
{
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    return bytes.left(end);
}

QJsonDocument parseLine(const QByteArray &line, bool &ok)
{
    QJsonParseError pe;
    QJsonDocument doc = QJsonDocument::fromJson(line, &pe);
    // Files from elsewhere may hold names in an 8-bit code page rather than UTF-8.
    if (pe.error == QJsonParseError::IllegalUTF8String)
        doc = QJsonDocument::fromJson(QString::fromLatin1(line).toUtf8(), &pe);
    ok = pe.error == QJsonParseError::NoError && doc.isObject();
    return doc;
}

} // namespace

ViewFileResult parseViewFile(const QByteArray &bytes, const QString &filename)
{
    // A failure hands out nothing but its status and message.
    auto failure = [](ViewFileStatus status, const QString &error) {
        ViewFileResult f;
        f.status = status;
        f.error = error;
        return f;
    };
    auto broken = [&](const QString &description) {
        return failure(ViewFileStatus::Broken,
                       description.isEmpty() ? QStringLiteral("Viewfile broken")
                                             : QStringLiteral("Viewfile broken: ") + description);
    };

    ViewFileResult r;
    bool parsed = false;
    const QJsonDocument doc = parseLine(firstLine(bytes), parsed);
    if (!parsed)
        return broken({});
    const QJsonObject o = doc.object();
    if (takeInteger(o, ViewKeyVersion, r.version) != Take::Ok)
        return broken({});
    if (r.version < FirstReadVersion) {
        ViewFileResult old = failure(ViewFileStatus::OldVersion, {});
        old.version = r.version;
        return old;
    }

    QString chars, lines, colours, data;
    const std::pair<const char *, QString *> texts[] = {
        {ViewKeyChars, &chars}, {ViewKeyLines, &lines},           {ViewKeyColours, &colours},
        {ViewKeyData, &data},   {ViewKeyFontName1, &r.fontFile1}, {ViewKeyFontName2, &r.fontFile2},
    };
    for (const auto &[key, out] : texts) {
        const Take t = takeText(o, key, *out);
        if (t != Take::Ok)
            return broken(describe(t, key, "a text"));
    }
    for (const auto &[key, name] :
         {std::pair{ViewKeyFontName1, &r.fontFile1}, std::pair{ViewKeyFontName2, &r.fontFile2}}) {
        // Every UTF-16 unit takes at least one byte, so a long text needs no conversion.
        if (name->size() > FontNameByteLimit || name->toUtf8().size() > FontNameByteLimit)
            return broken(QStringLiteral("Value '%1' is longer than %2 bytes")
                              .arg(QLatin1String(key))
                              .arg(FontNameByteLimit));
    }
    int colouredGfx = 0;
    if (const Take t = takeInteger(o, ViewKeyColouredGfx, colouredGfx); t != Take::Ok)
        return broken(describe(t, ViewKeyColouredGfx, "a whole number"));
    if (r.version >= FortyColumnVersion) {
        r.rowWidth = ViewColumns;
        if (const Take t = takeText(o, ViewKeyFortyBytes, r.widthText); t != Take::Ok)
            return broken(describe(t, ViewKeyFortyBytes, "a text"));
    } else {
        r.rowWidth = 32;
        r.widthText = QStringLiteral("0");
    }

    // Every pair is checked before anything is handed out; the first bad one is reported
    // in the order a row-by-row load would meet it.
    auto invalid = [&](const QString &message) {
        return failure(ViewFileStatus::InvalidValue, message);
    };
    QString message;
    quint8 v = 0;
    for (int row = 0; row < ViewRows; ++row) {
        if (!readHexPair(lines, row, v, &message))
            return invalid(message);
        r.patch.setLine(row, quint8(v + 1));
        for (int c = 0; c < r.rowWidth; ++c) {
            if (!readHexPair(chars, row * r.rowWidth + c, v, &message))
                return invalid(message);
            r.patch.setCell(c, row, v);
        }
    }
    for (size_t k = 0; k < r.registers.size(); ++k) {
        if (!readHexPair(colours, qsizetype(k), r.registers[k], &message))
            return invalid(message);
    }
    for (size_t k = 0; k < r.fonts.size(); ++k) {
        if (!readHexPair(data, qsizetype(k), r.fonts[k], &message))
            return invalid(message);
    }

    r.fourColour = colouredGfx == 1;
    r.fontFile1 = confineFontName(r.fontFile1, filename);
    r.fontFile2 = confineFontName(r.fontFile2, filename);
    r.status = ViewFileStatus::Loaded;
    return r;
}

ViewFileResult readViewFile(const QString &filename)
{
    const Result<FileHead> head = readFileHead(filename, ViewFileSizeLimit);
    if (!head) {
        ViewFileResult failed;
        failed.status = ViewFileStatus::Unreadable;
        failed.error = head.error().text;
        return failed;
    }
    ViewFileResult r = parseViewFile(head->bytes, filename);
    const QString self = QFileInfo(filename).canonicalFilePath();
    const auto namesSelf = [&self](const QString &name) {
        return !name.isEmpty() && QFileInfo(name).canonicalFilePath() == self;
    };
    r.font1NamesTheView = namesSelf(r.fontFile1);
    r.font2NamesTheView = namesSelf(r.fontFile2);
    return r;
}

bool viewWidthAfterLoad(const QString &widthText, bool fortyColumns)
{
    if (widthText == QLatin1String("1"))
        return true;
    if (widthText == QLatin1String("0"))
        return false;
    return fortyColumns;
}

QString confineFontName(const QString &fontName, const QString &viewFileName)
{
    // Names may come from another system, so both kinds of separator and a drive count.
    QString name = fileNamePart(fontName);
    // Every drive-like prefix goes, so a name read back from a file saved here stays put.
    while (name.size() >= 2 && name[1] == u':' && name[0].isLetter() && name[0].unicode() < 128)
        name.remove(0, 2);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QString view = QDir::fromNativeSeparators(viewFileName);
    const qsizetype slash = view.lastIndexOf(u'/');
    return slash < 0 ? name : view.left(slash + 1) + name;
}

} // namespace glyphor
