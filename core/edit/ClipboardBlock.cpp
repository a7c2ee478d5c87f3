#include "ClipboardBlock.h"

#include "HexText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <climits>
#include <cmath>

namespace glyphor {

namespace {

// Strict decimal: an optional minus sign and digits, nothing else, within int.
bool parseDecimal(const QString &s, int &value)
{
    qsizetype i = 0;
    const bool negative = !s.isEmpty() && s.front() == u'-';
    if (negative)
        ++i;
    if (i == s.size())
        return false;
    qint64 v = 0;
    for (; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u < '0' || u > '9')
            return false;
        v = v * 10 + (u - '0');
        if (v > qint64(INT_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v < INT_MIN || v > INT_MAX)
        return false;
    value = int(v);
    return true;
}

bool readSize(const QJsonValue &v, int &value)
{
    if (v.isString())
        return parseDecimal(v.toString(), value);
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d != std::floor(d) || d < INT_MIN || d > INT_MAX)
            return false;
        value = int(d);
        return true;
    }
    return false;
}

// A JSON string literal, quotes included; the builders only make hex digits, but a block
// read from elsewhere may hold anything.
QString jsonString(const QString &s)
{
    const QByteArray array = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

void appendCell(ClipboardBlock &block, quint8 code, const FontBuffer &fonts, int offset)
{
    block.chars += hexByte(code);
    block.data += hexBytes(fonts.data() + offset, CharBytes);
}

void reserveCells(ClipboardBlock &block)
{
    const qsizetype cells = qsizetype(block.width) * block.height;
    block.chars.reserve(2 * cells);
    block.data.reserve(2 * CharBytes * cells);
}

// A block as large as `range` once clipped to the area, with room for its cells; of no
// cells when nothing of the range lies inside.
ClipboardBlock blockOver(const InclusiveRect &range, int columns, int rows, InclusiveRect &clipped)
{
    clipped = clipRange(range, columns, rows);
    ClipboardBlock block;
    if (clipped.lastColumn < clipped.firstColumn || clipped.lastRow < clipped.firstRow)
        return block;
    block.width = clipped.lastColumn - clipped.firstColumn + 1;
    block.height = clipped.lastRow - clipped.firstRow + 1;
    reserveCells(block);
    return block;
}

} // namespace

QString writeClipboardBlock(const ClipboardBlock &block)
{
    // Written by hand: QJsonObject would sort the members by name.
    return QLatin1String(R"({"width":)") + jsonString(QString::number(block.width)) +
           QLatin1String(R"(,"height":)") + jsonString(QString::number(block.height)) +
           QLatin1String(R"(,"chars":)") + jsonString(block.chars) + QLatin1String(R"(,"data":)") +
           jsonString(block.data) + QLatin1Char('}');
}

Result<ClipboardBlock> readClipboardBlock(const QString &text)
{
    auto fail = [] { return Message::naming(QStringLiteral("Clipboard data parsing error")); };
    if (text.size() > ClipboardTextLimit)
        return fail();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return fail();
    const QJsonObject o = doc.object();
    ClipboardBlock b;
    const QJsonValue chars = o.value(QLatin1String("chars"));
    const QJsonValue data = o.value(QLatin1String("data"));
    if (!readSize(o.value(QLatin1String("width")), b.width) ||
        !readSize(o.value(QLatin1String("height")), b.height) || !chars.isString() ||
        !data.isString())
        return fail();
    // A block of no cells is still a block; a negative size describes none.
    if (b.width < 0 || b.height < 0)
        return fail();
    b.chars = chars.toString();
    b.data = data.toString();
    return b;
}

quint8 screenCodeOf(quint8 character)
{
    if (character == 32)
        return 0;
    if (character >= 48 && character <= 90)
        return quint8(character - 32);
    return character;
}

InclusiveRect clipRange(const InclusiveRect &range, int columns, int rows)
{
    return {qMax(range.firstColumn, 0), qMax(range.firstRow, 0),
            qMin(range.lastColumn, columns - 1), qMin(range.lastRow, rows - 1)};
}

ClipboardBlock clipboardBlockFromPanel(const FontBuffer &fonts, const InclusiveRect &range)
{
    InclusiveRect r;
    ClipboardBlock block = blockOver(range, PanelColumns, PanelHeight / CellSize, r);
    if (block.width == 0)
        return block;
    for (int row = r.firstRow; row <= r.lastRow; ++row) {
        for (int column = r.firstColumn; column <= r.lastColumn; ++column) {
            const int index = row * 32 + column;
            appendCell(block, quint8(characterCode(index)), fonts, characterOffset(quint16(index)));
        }
    }
    return block;
}

ClipboardBlock clipboardBlockFromView(const FontBuffer &fonts, const ViewBuffer &viewCells,
                                      const LineFonts &lineFonts, const InclusiveRect &range)
{
    InclusiveRect r;
    ClipboardBlock block = blockOver(range, ViewColumns, ViewRows, r);
    if (block.width == 0)
        return block;
    for (int row = r.firstRow; row <= r.lastRow; ++row) {
        for (int column = r.firstColumn; column <= r.lastColumn; ++column)
            appendCell(block, viewCells[size_t(viewCell(column, row))], fonts,
                       shownCharacterOffset(viewCells, lineFonts, column, row));
    }
    return block;
}

ClipboardBlock clipboardBlockFromText(const FontBuffer &fonts, QStringView text, bool inverse)
{
    const QStringView typed = text.left(MaxTextLength);
    ClipboardBlock block;
    if (typed.isEmpty())
        return block;
    block.width = int(typed.size());
    block.height = 1;
    reserveCells(block);
    for (QChar ch : typed) {
        const quint8 c = screenCodeOf(quint8(ch.unicode() & 0xFF));
        appendCell(block, inverse ? quint8(c | 0x80) : c, fonts, c * CharBytes);
    }
    return block;
}

QString outOfModeMessage(int width, int height)
{
    return QStringLiteral(
               "Unable to paste clipboard outside megacopy mode. Clipboard contains %1x%2 data.")
        .arg(width)
        .arg(height);
}

} // namespace glyphor
