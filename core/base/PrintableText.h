#pragma once

#include <QByteArray>
#include <QString>

namespace glyphor {

// A text as one line that cannot steer a terminal: control and format characters, line
// and paragraph separators, and the backslash that starts an escape, written as escapes
// ("\x1b", "\n", "\u{202e}", "\\").
QString printableText(const QString &text);

// The same for bytes of the system's encoding, UTF-8; a byte that is not part of a
// character is written as its escape.
QString printableBytes(const QByteArray &bytes);

} // namespace glyphor
