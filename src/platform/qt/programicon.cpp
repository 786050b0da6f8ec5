#include "programicon.h"

namespace breakeven {

namespace {

// Constant-initialised, so it is set before any dynamic initialiser can run.
ProgramIcon icon;

}  // namespace

bool setProgramIcon(const std::uint32_t* pixels, int width, int height) {
    icon = {pixels, width, height};
    return true;
}

ProgramIcon programIcon() {
    return icon;
}

}  // namespace breakeven
