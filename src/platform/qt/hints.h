// Hints: the tool-tips of controls that have a hint text (their toolTip). Timing and hiding follow
// the program's own rules rather than Qt's tool-tip defaults:
// - shown after the pointer has rested `pause` on a control with a hint, only while the
//   application is active, just below the pointer and kept on the screen;
// - hidden after `hidePause`, at once when the pointer moves onto something without a hint or
//   leaves the application's windows, and on any key or mouse button;
// - moving straight from one hinted control to another while a hint shows switches at once;
// - one line of plain text unless that is wider than the screen.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QTimer>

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
    static constexpr int pause = 500;
    static constexpr int hidePause = 2500;
    // Distance from the pointer's hot spot to just below its image.
    static constexpr int pointerHeight = 20;

    Hints();
    ~Hints() override;

    // Fed with every event the application dispatches, before it is delivered.
    void observe(QObject* receiver, QEvent* event);

    // For tests: the hint window while it shows, else nullptr; the control it belongs to.
    HintWindow* visibleHint() const;
    QWidget* hintedControl() const { return shownFor_; }

    void hide();

private:
    void pointerAt(QWidget* widget, QPoint globalPos);
    void show(QWidget* control, QPoint globalPos);

    QTimer restTimer_;
    QTimer hideTimer_;
    QPointer<QWidget> restingOn_;
    QPointer<QWidget> shownFor_;
    QPointer<QWidget> spent_;  // its hint was shown or cancelled: no more until the pointer leaves
    QPoint restPos_;
    HintWindow* window_ = nullptr;
};

}  // namespace breakeven
