// A push button that Enter clicks as well as Space, while it has the focus; there is no default
// button, so Enter elsewhere does nothing.
#pragma once

#include <QPushButton>

namespace breakeven {

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace breakeven
