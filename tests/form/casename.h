// Names for the cases of a table-driven test, made from the text each case carries in `name`.
#pragma once

#include <cctype>
#include <string>

namespace breakeven::test {

// For INSTANTIATE_TEST_SUITE_P. GoogleTest takes only letters, digits and underscores in a
// case's name, so every other character of the text becomes an underscore.
struct CaseName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    }
};

}  // namespace breakeven::test
