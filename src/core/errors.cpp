#include "core/errors.h"

#include <utility>

namespace breakeven {

Exception::Exception(std::string message) : message_(std::move(message)) {}

}  // namespace breakeven
