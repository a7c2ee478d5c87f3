#pragma once

#include "Document.h"
#include "Result.h"

#include <QStringList>

#include <functional>
#include <optional>

class QObject;

namespace glyphor {

// A command line split into words without a shell: blanks separate words; inside single
// quotes every character stands for itself; inside double quotes too, except that \" and
// \\ stand for " and \; elsewhere a backslash keeps the next character. Nothing when a
// quote is not closed.
std::optional<QStringList> splitCommandLine(const QString &line);

// The emulator that runs the view: the command line in GLYPHOR_EMULATOR, else atari800
// when it is on the PATH. Fails, saying how to name one, when there is neither, and when
// the variable has a quote that is not closed.
Result<QStringList> viewEmulatorCommand();

// Starts the emulator on a temporary file holding the view's executable, which is
// removed when the emulator ends; the emulator is a child of `owner`. Fails with the
// reason when there is no emulator, the file cannot be written or the emulator cannot be
// started. An emulator that fails or crashes within its first two seconds is reported to
// `reportEarlyEnd` with its exit code and the last lines it wrote.
Status runViewInEmulator(const Document &doc, QObject *owner,
                         const std::function<void(const QString &)> &reportEarlyEnd);

// Ends the emulators started for `owner`, without a report, and removes their files.
void endViewEmulators(QObject *owner);

} // namespace glyphor
