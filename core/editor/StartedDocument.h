#pragma once

#include "Document.h"

namespace glyphor {

// The carried default view with its fonts, colours and names, and the carried palette.
Document startedDocument();

} // namespace glyphor
