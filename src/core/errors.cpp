/*
 * Stores exception messages, and classifies a captured exception by rethrowing it into ordered
 * handlers.
 */
#include "core/errors.h"

#include <utility>

namespace breakeven {

Exception::Exception(std::string message) : message_(std::move(message)) {}

ErrorDescription describeError(std::exception_ptr error) {
    try {
        // The pointer must not be null; rethrowing a null one is undefined.
        std::rethrow_exception(std::move(error));
    } catch (const Exception& e) {
        // Caught ahead of std::exception, its base, which would report an EConvertError as plain
        // "Exception".
        return {e.className(), e.message()};
    } catch (const std::exception& e) {
        return {"Exception", e.what()};
    } catch (...) {
        return {"Exception", "Unknown exception"};
    }
}

}  // namespace breakeven
