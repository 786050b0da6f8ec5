// The program's resources, compiled into the program by breakeven_add_program_resources().
#pragma once

#include <string_view>

namespace breakeven::resources {

// The form description of a unit ("Unit1"); empty when the program has none of that name.
std::string_view formDescription(std::string_view unitName);

}  // namespace breakeven::resources
