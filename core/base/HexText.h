#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace glyphor {

// Reads digit pair `pair` (characters 2*pair and 2*pair+1) of a hexadecimal text.
// A pair cut short by the end of the text is read from the one digit present; a pair
// wholly beyond the end, or one that is not hexadecimal, fails with the message
// "'$<digits>' is not a valid integer value".
bool readHexPair(QStringView text, qsizetype pair, quint8 &value, QString *error);

// Upper-case hexadecimal, two digits per byte.
QString hexBytes(const quint8 *bytes, qsizetype count);
QString hexByte(quint8 b);

} // namespace glyphor
