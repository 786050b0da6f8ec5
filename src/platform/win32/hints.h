// Hints: the system's tool-tip control, shown and hidden as the window model's hint machine
// decides, in the system's status-bar font at the density of the window they are for. The message
// loop feeds it the pointer, key and button messages before they are dispatched; its one timer
// runs on the application's window.
#pragma once

#include "form/hintmachine.h"
#include "handles.h"

struct tagMSG;

namespace breakeven {

class TForm;

class Hints {
public:
    static constexpr unsigned timerId = 1;

    explicit Hints(HWND timerWindow) : timerWindow_(timerWindow) {}
    ~Hints();
    Hints(const Hints&) = delete;
    Hints& operator=(const Hints&) = delete;

    void observe(const tagMSG& message, const TForm& form);
    void timerExpired();
    void deactivated() { apply(machine_.deactivated()); }
    void hide() { apply(machine_.hide()); }

    // The tool-tip window, once made (for tests).
    HWND tipWindow() const { return tip_; }

private:
    void apply(const HintDecisions& decisions);
    void showTip(const HintShow& show);

    HintMachine machine_;
    HWND timerWindow_;
    HWND owner_ = nullptr;
    HWND tip_ = nullptr;
    HWND tracked_ = nullptr;  // the window whose leaving is being watched
    int density_ = 96;        // of the window the pointer is on
    void* font_ = nullptr;    // the tip's font, made for fontDensity_
    int fontDensity_ = 0;
};

}  // namespace breakeven
