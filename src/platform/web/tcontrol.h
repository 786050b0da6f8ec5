// The controls of a window: each is its element's number in the page and its name; the page owns
// the element. TObject is what event handlers receive as their sender.
#pragma once

#include <string>

namespace breakeven {

class TObject {
public:
    virtual ~TObject() = default;
};

class TControl : public TObject {
public:
    TControl(int id, std::string name) : id_(id), name_(std::move(name)) {}

    int id() const { return id_; }
    const std::string& name() const { return name_; }

private:
    int id_;
    std::string name_;
};

}  // namespace breakeven
