#pragma once

#include <QString>

namespace glyphor {

// Why the command line cannot be taken as it stands, or empty when it can: Qt decodes the
// arguments as UTF-8, so one that is not would come back as another name, and a file of
// that name could be neither read nor written. Checked before Qt decodes them.
QString argumentEncodingProblem(int argc, const char *const argv[]);

} // namespace glyphor
