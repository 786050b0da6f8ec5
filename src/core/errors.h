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

}  // namespace breakeven
