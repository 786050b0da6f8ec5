// What the controls of a window are on a backend that keeps its own list of them: a name from
// the form description and the toolkit's handle of the control, whatever that handle is (a window
// handle, an element's number in a page). TObject is what event handlers receive as their sender.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace breakeven {

class TObject {
public:
    virtual ~TObject() = default;
};

template <typename Handle>
class NamedControl : public TObject {
public:
    NamedControl(Handle handle, std::string name) : handle_(handle), name_(std::move(name)) {}

    Handle handle() const { return handle_; }
    const std::string& name() const { return name_; }

private:
    Handle handle_;
    std::string name_;
};

// The control named `name` that is a `Control`, or nullptr: the description may give a name to a
// control of another kind than the window's class expects.
template <typename Control, typename Controls>
Control* findControl(const Controls& controls, std::string_view name) {
    for (const auto& control : controls) {
        if (control->name() != name) continue;
        if (auto* wanted = dynamic_cast<Control*>(control.get())) return wanted;
    }
    return nullptr;
}

}  // namespace breakeven
