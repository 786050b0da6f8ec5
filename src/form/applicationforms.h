// The forms an application creates, in the order it creates them. The first is its main window:
// the one the program shows when it runs, and closing it ends the program. Later forms are
// ordinary windows of the program: closing one closes only it. All of them live until the
// application ends, which destroys them, the latest first, so that none outlives a form it was
// made after.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace breakeven {

template <typename Form>
class ApplicationForms {
public:
    ApplicationForms() = default;
    ApplicationForms(const ApplicationForms&) = delete;
    ApplicationForms& operator=(const ApplicationForms&) = delete;
    ~ApplicationForms() { clear(); }

    // Keeps `form`; true when it is the first, and so the main window.
    bool adopt(std::unique_ptr<Form> form) {
        forms_.push_back(std::move(form));
        return forms_.size() == 1;
    }

    Form* main() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    bool isMain(const Form* form) const { return form != nullptr && form == main(); }
    std::size_t size() const { return forms_.size(); }
    Form* at(std::size_t i) const { return forms_[i].get(); }

    void clear() {
        while (!forms_.empty()) forms_.pop_back();
    }

private:
    std::vector<std::unique_ptr<Form>> forms_;
};

}  // namespace breakeven
