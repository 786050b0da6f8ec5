/*
 * A QLabel held to plain text that takes its size hint from textExtent and consumes tool-tip
 * events before QLabel handles them.
 */
#include "tlabel.h"

#include <QEvent>

#include "textmetrics.h"

namespace breakeven {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

QSize TLabel::sizeHint() const {
    return textExtent(fontMetrics(), text());
}

bool TLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) return true;  // hints have their own timing
    return QLabel::event(event);
}

}  // namespace breakeven
