#include "PrintableText.h"

#include <QList>

namespace glyphor {

namespace {

QString byteEscape(uint c)
{
    return QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
}

// How many bytes the UTF-8 character starting with `lead` takes; 1 for a byte that starts
// none.
int characterLength(uchar lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

} // namespace

QString printableText(const QString &text)
{
    QString out;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (c == U'\\')
            out += QStringLiteral("\\\\");
        else if (c == U'\n')
            out += QStringLiteral("\\n");
        else if (category == QChar::Other_Control || category == QChar::Other_Format ||
                 category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            out += c < 0x100 ? byteEscape(uint(c))
                             : QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QLatin1Char('0'));
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString printableBytes(const QByteArray &bytes)
{
    QString out;
    for (qsizetype at = 0; at < bytes.size();) {
        const uchar lead = uchar(bytes[at]);
        const QByteArray character = bytes.mid(at, characterLength(lead));
        // The decoder turns what is no character into U+FFFD, which encodes otherwise.
        const QString decoded = QString::fromUtf8(character);
        if ((lead < 0x80 || character.size() > 1) && decoded.toUtf8() == character) {
            out += printableText(decoded);
            at += character.size();
        } else {
            out += byteEscape(lead);
            ++at;
        }
    }
    return out;
}

} // namespace glyphor
