// Hints: the tool-tips of controls that have a hint text (their toolTip), driven by the window
// model's hint machine, which decides when they show and hide. This is the glue: it reports the
// application's events to the machine, runs its one timer and shows the hint window where it is
// told, one line of plain text unless that is wider than the screen. Screen readers see the hint
// window as a tool tip with its text.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QTimer>

#include "form/hintmachine.h"

class QEvent;
class QObject;

namespace breakeven {

class HintWindow : public QLabel {
    Q_OBJECT
public:
    HintWindow();
    void showAt(const QString& text, QPoint pointer);
};

class Hints : public QObject {
    Q_OBJECT
public:
    static constexpr int pause = HintMachine::pause;
    static constexpr int hidePause = HintMachine::hidePause;
    static constexpr int pointerHeight = HintMachine::pointerHeight;

    Hints();
    ~Hints() override;

    // Fed with every event the application dispatches, before it is delivered.
    void observe(QObject* receiver, QEvent* event);

    // For tests: the hint window while it shows, else nullptr; the control it belongs to.
    HintWindow* visibleHint() const;
    QWidget* hintedControl() const;

    void hide();

private:
    void apply(const HintDecisions& decisions);
    void controlDestroyed(QObject* control);

    HintMachine machine_;
    QTimer timer_;
    HintWindow* window_ = nullptr;
};

}  // namespace breakeven
