#pragma once

#include "Document.h"
#include "Result.h"

#include <QStringList>

#include <optional>

class QObject;

namespace glyphor {

// The emulator that runs the view: the command line in GLYPHOR_EMULATOR (split into
// words as a shell does, quotes kept together), else atari800 when it is on the PATH.
// Nothing when there is neither.
std::optional<QStringList> viewEmulatorCommand();

// Starts the emulator on a temporary file holding the view's executable, which is
// removed when the emulator ends; the emulator is a child of `owner` and ends with it.
// Fails, saying how to name one, when there is no emulator, and with the reason when
// the file cannot be written or the emulator cannot be started.
Status runViewInEmulator(const Document &doc, QObject *owner);

} // namespace glyphor
