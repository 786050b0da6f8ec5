#include "tlabel.h"

#include <QEvent>

namespace breakeven {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

bool TLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) return true;  // hints have their own timing
    return QLabel::event(event);
}

}  // namespace breakeven
