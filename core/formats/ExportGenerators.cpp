#include "ExportGenerators.h"

#include "CarriedFiles.h"
#include "HexText.h"
#include "SafeFile.h"

#include <QtEndian>

namespace glyphor {

namespace {

constexpr int ValuesPerLine = 8;
constexpr int DataLines = FontBytes / ValuesPerLine;

const quint8 *fontBytes(const FontBuffer &fonts, FontSlot font)
{
    return fonts.data() + fontFirstByte(font);
}

// The fixed texts of a format; Atari Basic's line numbers are added where a line starts.
struct TextFormat
{
    const char *first;     // before the first value
    const char *lineStart; // start of data lines 2..128
    const char *separator; // between two values of a line
    const char *lineEnd;   // end of data lines 1..127
    const char *last;      // after the last value
    bool numbered;
};

const TextFormat *textFormat(int exportType)
{
    static const TextFormat formats[] = {
        {"\t.BYTE ", "\t.BYTE ", ",", "\r\n", "", false},
        {"PROC font()=[\r\n", "", " ", "\r\n", "\r\n]\r\nMODULE\r\n", false},
        {" DATA ", " DATA ", ",", "\r\n", "\r\n", true},
        {"data font() byte = ", "data byte = ", ",", ",\r\n", "", false},
        {"\tdta ", "\tdta ", ",", "\r\n", "", false},
    };
    if (exportType < ExportAssembler || exportType > ExportMadsDta)
        return nullptr;
    return &formats[exportType - ExportAssembler];
}

constexpr quint8 EndOfLine = 0x9B;
constexpr quint8 EndOfLineStandIn = 0x9A;
constexpr quint8 FlagBase = 0x40; // never a space, a double quote or an end of line
constexpr int GroupBytes = 6;

// The font as the listing's routine reads it: a flag byte, then the group's bytes.
QByteArray listingCode(const quint8 *bytes)
{
    QByteArray coded;
    for (int group = 0; group < FontBytes; group += GroupBytes) {
        const int count = qMin(GroupBytes, FontBytes - group);
        quint8 flags = FlagBase;
        for (int k = 0; k < count; ++k)
            if (bytes[group + k] == EndOfLine)
                flags |= quint8(1 << k);
        coded += char(flags);
        for (int k = 0; k < count; ++k)
            coded += char(bytes[group + k] == EndOfLine ? EndOfLineStandIn : bytes[group + k]);
    }
    return coded;
}

// Where the coded font goes in the listing's line from `start` to `end`: after "n REM *";
// `end` for any other line.
qsizetype remTextStart(const QByteArray &listing, qsizetype start, qsizetype end)
{
    static const QByteArray head(" REM *");
    qsizetype digits = start;
    while (digits < end && listing[digits] >= '0' && listing[digits] <= '9')
        ++digits;
    if (digits == start || digits + head.size() > end || listing.mid(digits, head.size()) != head)
        return end;
    return digits + head.size();
}

void putLE16(uchar *p, quint16 v)
{
    qToLittleEndian(v, p);
}
void putLE32(uchar *p, quint32 v)
{
    qToLittleEndian(v, p);
}

} // namespace

QByteArray fontText(const FontBuffer &fonts, FontSlot font, int exportType, int dataType,
                    int basicFirstLine)
{
    const TextFormat *format = textFormat(exportType);
    if (!format)
        return {};
    const bool hex = dataType == DataTypeHexadecimal;
    const quint8 *bytes = fontBytes(fonts, font);
    QByteArray out;
    out.reserve(8 * 1024);
    int lineNumber = basicFirstLine;
    if (format->numbered) {
        out += QByteArray::number(lineNumber) + " REM *** DATA FONT ***\r\n";
        lineNumber += 10;
        out += QByteArray::number(lineNumber);
    }
    out += format->first;
    for (int i = 0; i < FontBytes; ++i) {
        if (hex)
            out += '$' + hexByte(bytes[i]).toLatin1();
        else
            out += QByteArray::number(bytes[i]);
        const bool endOfLine = i % ValuesPerLine == ValuesPerLine - 1;
        if (!endOfLine) {
            out += format->separator;
        } else if (i / ValuesPerLine < DataLines - 1) {
            out += format->lineEnd;
            if (format->numbered) {
                lineNumber += 10;
                out += QByteArray::number(lineNumber);
            }
            out += format->lineStart;
        }
    }
    out += format->last;
    return out;
}

Status exportFontText(const FontBuffer &fonts, FontSlot font, const QString &fileName,
                      int exportType, int dataType)
{
    if (!textFormat(exportType))
        return Message::naming(QStringLiteral("Cannot write \"%1\": unknown export type %2")
                                   .arg(fileName)
                                   .arg(exportType));
    return writeFileAtomically(fileName, fontText(fonts, font, exportType, dataType));
}

QString fontTextPreview(const FontBuffer &fonts, FontSlot font, int exportType, int dataType)
{
    QString text = QString::fromLatin1(fontText(fonts, font, exportType, dataType));
    if (!text.isEmpty() && !text.endsWith(QLatin1String("\r\n")))
        text += QLatin1String("\r\n");
    return text;
}

QByteArray fontBitmap(const QImage &panel, FontSlot font)
{
    constexpr int fileHeader = 14, infoHeader = 40;
    constexpr int rowBytes = BitmapWidth * 3; // already a multiple of 4
    constexpr int imageBytes = rowBytes * BitmapHeight;
    constexpr int offBits = fileHeader + infoHeader;
    QByteArray out(offBits + imageBytes, '\0');
    auto *p = reinterpret_cast<uchar *>(out.data());
    p[0] = 'B';
    p[1] = 'M';
    putLE32(p + 2, quint32(out.size()));
    putLE32(p + 10, offBits);
    uchar *info = p + fileHeader;
    putLE32(info, infoHeader);
    putLE32(info + 4, BitmapWidth);
    putLE32(info + 8, BitmapHeight); // positive: rows stored bottom-up
    putLE16(info + 12, 1);           // planes
    putLE16(info + 14, 24);          // bits per pixel
    putLE32(info + 16, 0);           // uncompressed
    putLE32(info + 20, imageBytes);
    putLE32(info + 24, 2835); // 72 dpi
    putLE32(info + 28, 2835);

    const QImage src = panel.convertToFormat(QImage::Format_RGB32);
    const int top = font == FontSlot::Font2 ? 128 : 0;
    for (int y = 0; y < BitmapHeight; ++y) {
        uchar *row = p + offBits + (BitmapHeight - 1 - y) * rowBytes;
        const int sy = top + 2 * y;
        if (sy >= src.height())
            continue;
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(sy));
        for (int x = 0; x < BitmapWidth && 2 * x < src.width(); ++x) {
            const QRgb c = line[2 * x];
            row[3 * x] = uchar(qBlue(c));
            row[3 * x + 1] = uchar(qGreen(c));
            row[3 * x + 2] = uchar(qRed(c));
        }
    }
    return out;
}

Status exportFontBitmap(FontSlot font, const QString &fileName, const QImage &panel)
{
    return writeFileAtomically(fileName, fontBitmap(panel, font));
}

QByteArray basicListing(const FontBuffer &fonts, FontSlot font)
{
    QByteArray listing = readCarriedFile(CarriedFile::BasicListingTemplate);
    const QByteArray coded = listingCode(fontBytes(fonts, font));
    qsizetype next = 0;
    for (qsizetype start = 0; start < listing.size();) {
        qsizetype end = listing.indexOf(char(EndOfLine), start);
        if (end < 0)
            end = listing.size();
        for (qsizetype p = remTextStart(listing, start, end); p < end && next < coded.size(); ++p)
            listing[p] = coded[next++];
        start = end + 1;
    }
    if (listing.size() != BasicListingBytes || next != coded.size())
        return {};
    return listing;
}

Status exportBasicListing(const FontBuffer &fonts, FontSlot font, const QString &fileName)
{
    const QByteArray listing = basicListing(fonts, font);
    if (listing.isEmpty())
        return Message::naming(
            QStringLiteral("Cannot write \"%1\": the listing template is missing").arg(fileName));
    return writeFileAtomically(fileName, listing);
}

} // namespace glyphor
