// Every error the program raises. The message is what the user reads in the error box; the
// class name is what the start-up error box names as the kind.
#pragma once

#include <exception>
#include <string>

namespace breakeven {

class Exception : public std::exception {
public:
    explicit Exception(std::string message);

    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    virtual const char* className() const noexcept { return "Exception"; }

private:
    std::string message_;
};

// A text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EConvertError"; }
};

// Trapped floating-point faults.
class EZeroDivide : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EZeroDivide"; }
};

class EInvalidOp : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EInvalidOp"; }
};

class EOverflow : public Exception {
public:
    using Exception::Exception;
    const char* className() const noexcept override { return "EOverflow"; }
};

// The kind and the message of whatever was thrown, as the error boxes name them: one of ours by
// its class, another standard exception as "Exception" with its what(), and anything else as
// "Exception" with a message of its own, since it carries none.
struct ErrorDescription {
    std::string kind;
    std::string message;
};
ErrorDescription describeError(std::exception_ptr error);

}  // namespace breakeven
