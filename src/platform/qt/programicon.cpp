#include "programicon.h"

namespace breakeven {

namespace {

// Constant-initialised, so it is set before any dynamic initialiser can run.
const char* const* drawing = nullptr;

}  // namespace

bool setProgramIconDrawing(const char* const* xpm) {
    drawing = xpm;
    return true;
}

const char* const* programIconDrawing() {
    return drawing;
}

}  // namespace breakeven
