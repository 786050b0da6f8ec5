// The options a Linux program answers without opening a window: --help prints a short usage and
// --version one line, both on standard output, and the process then exits with 0. Every other
// argument is left to Qt (-platform, -display and the like) and otherwise ignored.
#pragma once

namespace breakeven {

// Returns when no argument asks for help or the version; otherwise answers and exits.
void answerInformationOptions(int argc, const char* const* argv);

}  // namespace breakeven
