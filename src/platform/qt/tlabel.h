// A label: plain text only (never rich text), sized to its text. Its tool-tip text is its hint,
// which the application's hint controller shows; Qt's own tool-tip is not used.
#pragma once

#include <QLabel>

namespace breakeven {

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    // Its text's size as the window's plan measures it, so a label sized to its text clips none
    // of its pixels.
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
};

}  // namespace breakeven
