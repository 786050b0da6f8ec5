// A label: plain text only (never rich text), sized to its text. Its tool-tip text is its hint,
// which the application's hint controller shows; Qt's own tool-tip is not used.
#pragma once

#include <QLabel>

namespace breakeven {

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};

}  // namespace breakeven
