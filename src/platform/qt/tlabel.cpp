#include "tlabel.h"

#include <QEvent>
#include <QFontMetrics>

namespace breakeven {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

QSize TLabel::sizeHint() const {
    QSize size = QLabel::sizeHint();
    const QFontMetrics metrics = fontMetrics();
    const int overhang =
        metrics.boundingRect(text()).right() + 1 - metrics.horizontalAdvance(text());
    if (overhang > 0) size.rwidth() += overhang;
    return size;
}

bool TLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) return true;  // hints have their own timing
    return QLabel::event(event);
}

}  // namespace breakeven
