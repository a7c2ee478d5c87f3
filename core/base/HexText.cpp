#include "HexText.h"

namespace glyphor {

namespace {
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}
} // namespace

bool readHexPair(QStringView text, qsizetype pair, quint8 &value, QString *error)
{
    const qsizetype start = 2 * pair;
    const QStringView digits = start < text.size() ? text.mid(start, 2) : QStringView();
    int v = 0;
    bool ok = !digits.isEmpty();
    for (QChar c : digits) {
        const int d = digitValue(c);
        if (d < 0) {
            ok = false;
            break;
        }
        v = v * 16 + d;
    }
    if (!ok) {
        if (error)
            *error = QStringLiteral("'$%1' is not a valid integer value").arg(digits);
        return false;
    }
    value = quint8(v);
    return true;
}

QString hexByte(quint8 b)
{
    return hexBytes(&b, 1);
}

QString hexBytes(const quint8 *bytes, qsizetype count)
{
    static const char digits[] = "0123456789ABCDEF";
    QString s(count * 2, Qt::Uninitialized);
    QChar *out = s.data();
    for (qsizetype i = 0; i < count; ++i) {
        *out++ = QChar(digits[bytes[i] >> 4]);
        *out++ = QChar(digits[bytes[i] & 15]);
    }
    return s;
}

} // namespace glyphor
