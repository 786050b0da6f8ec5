/*
 * Looks through the arguments in order and, at the first --help or --version, prints the answer
 * and ends the process.
 */
#include "commandline.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace breakeven {

namespace {

constexpr std::string_view usage =
    "Usage: breakeven [--help | --version]\n"
    "A break-even calculator for pricing a tour: type the average price, the number of people,\n"
    "the variable and the fixed costs in its window, and read revenue, marginal income, profit,\n"
    "the break-even threshold, the margin of financial safety and the critical number of buyers.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

[[noreturn]] void printAndExit(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Output is buffered, so a failed write, say to a full disk, may show only at the flush; the
    // exit status then reports it.
    std::exit(std::fflush(stdout) == 0 && !std::ferror(stdout) ? EXIT_SUCCESS : EXIT_FAILURE);
}

}  // namespace

void answerInformationOptions(int argc, const char* const* argv) {
    // Starts after the program's name and also stops at a null entry.
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") return;  // what follows is not an option
        if (argument == "--help") printAndExit(usage);
        if (argument == "--version") printAndExit("breakeven " BREAKEVEN_VERSION "\n");
    }
}

}  // namespace breakeven
