#include "messagebox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include "accessiblemessage.h"

namespace breakeven {

namespace {

QTextOption textOption() {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Every message reads left to right, whatever characters a user's text begins with.
    option.setTextDirection(Qt::LeftToRight);
    return option;
}

// A read-only view of the laid-out message, which copies the message's own characters.
class MessageView : public QPlainTextEdit {
public:
    static constexpr int margin = 2;  // room for the selection's highlight around the text

    MessageView(const MessageText& text, QWidget* parent) : QPlainTextEdit(parent), text_(text) {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFocusPolicy(Qt::ClickFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setUndoRedoEnabled(false);
        setCursorWidth(0);  // no caret in a read-only text, and no pixel kept for one
        setViewportMargins(margin, margin, margin, margin);
        document()->setDocumentMargin(0);
        document()->setDefaultTextOption(textOption());
        QPalette colours = palette();  // the box's own background, as a label's
        colours.setColor(QPalette::Base, colours.color(QPalette::Window));
        setPalette(colours);
        setPlainText(text.paragraphs.join(u'\n'));
    }

    const MessageText& text() const { return text_; }

    QString selectedOriginal() const {
        const QTextCursor cursor = textCursor();
        if (!cursor.hasSelection()) return {};
        const QTextBlock first = document()->findBlock(cursor.selectionStart());
        const QTextBlock last = document()->findBlock(cursor.selectionEnd());
        return text_.original(first.blockNumber(), cursor.selectionStart() - first.position(),
                              last.blockNumber(), cursor.selectionEnd() - last.position());
    }

protected:
    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        data->setText(selectedOriginal());
        return data;
    }

private:
    const MessageText& text_;
};

// Assistive technology meets the box as it does the system's message boxes: an alert named by its
// caption whose value is the message.
class AccessibleMessageBox : public QAccessibleWidget {
public:
    explicit AccessibleMessageBox(MessageBox* box)
        : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return widget()->windowTitle();
        if (kind == QAccessible::Value) return static_cast<MessageBox*>(widget())->message();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleMessageBox(const QString& className, QObject* object) {
    if (auto* box = qobject_cast<MessageBox*>(object)) {
        if (className == QLatin1StringView(MessageBox::staticMetaObject.className()))
            return new AccessibleMessageBox(box);
    } else if (auto* view = dynamic_cast<MessageView*>(object)) {
        // The view has no meta-object of its own: it is met under its base's name.
        if (className == QLatin1StringView(QPlainTextEdit::staticMetaObject.className()))
            return new AccessibleMessageText(view, view->text());
    }
    return nullptr;
}

}  // namespace

MessageBox::MessageBox(Icon icon, const QString& title, const QString& message, QWidget* parent)
    : MessageBox(icon, title, message,
                 icon == Icon::error ? quotedText(message) : QList<TextSpan>{}, parent) {}

MessageBox::MessageBox(Icon icon, const QString& title, const QString& message,
                       const QList<TextSpan>& userText, QWidget* parent)
    : QDialog(parent), icon_(icon), message_(message), text_(layOutMessage(message, userText)) {
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    static const bool accessible = (QAccessible::installFactory(accessibleMessageBox), true);
    (void)accessible;

    view_ = new MessageView(text_, this);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    if (icon == Icon::error) {
        auto* picture = new QLabel(this);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(
            style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size, size));
        row->addWidget(picture, 0, Qt::AlignTop);
    }
    row->addWidget(view_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    fitText();
    ok_->setFocus();
    ok_->installEventFilter(this);
}

// The view is as wide as the longest line, at most half the screen, and as high as the wrapped
// text, at most three quarters of the screen; only that much of the text is ever measured.
void MessageBox::fitText() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QRect area = screen->availableGeometry();
    const int maxWidth = area.width() / 2;
    const int maxHeight = area.height() * 3 / 4;
    const QFont font = view_->font();
    const QFontMetricsF metrics(font);

    qreal width = 0;
    for (const QString& paragraph : text_.paragraphs) {
        // No character is narrower than a pixel that would matter here: a prefix as long as the
        // widest line may be wide is enough to know.
        width = std::max(width, metrics.horizontalAdvance(paragraph.left(maxWidth)));
        if (width >= maxWidth) break;
    }
    width = std::clamp<qreal>(std::ceil(width), 1, maxWidth);

    qreal height = 0;
    for (const QString& paragraph : text_.paragraphs) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(textOption());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid() && height <= maxHeight;
             line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
        if (height > maxHeight) break;
    }

    const int margins = 2 * MessageView::margin;
    const bool scrolls = height > maxHeight;
    const int scrollBar = scrolls ? view_->verticalScrollBar()->sizeHint().width() : 0;
    view_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Qt's view counts the last line as shown only with a pixel to spare below it.
    const int textHeight = scrolls ? maxHeight : static_cast<int>(std::ceil(height)) + 1;
    view_->setFixedSize(static_cast<int>(width) + margins + scrollBar, textHeight + margins);
}

void MessageBox::reject() {
    escapeButton()->click();
}

QString MessageBox::copiedText() const {
    const QString selected = static_cast<MessageView*>(view_)->selectedOriginal();
    return selected.isEmpty() ? message_ : selected;
}

void MessageBox::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        QGuiApplication::clipboard()->setText(copiedText());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The focus stays on OK (Enter and Esc close the box), and the keys that scroll a text scroll
// the message from there.
bool MessageBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ok_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier, control = modifiers == Qt::ControlModifier;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (key->key()) {
        case Qt::Key_PageUp:
            if (plain) action = QAbstractSlider::SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            if (plain) action = QAbstractSlider::SliderPageStepAdd;
            break;
        case Qt::Key_Up:
            if (plain) action = QAbstractSlider::SliderSingleStepSub;
            break;
        case Qt::Key_Down:
            if (plain) action = QAbstractSlider::SliderSingleStepAdd;
            break;
        case Qt::Key_Home:
            if (plain || control) action = QAbstractSlider::SliderToMinimum;
            break;
        case Qt::Key_End:
            if (plain || control) action = QAbstractSlider::SliderToMaximum;
            break;
        default:
            break;
    }
    if (action == QAbstractSlider::SliderNoAction) return QDialog::eventFilter(watched, event);
    view_->verticalScrollBar()->triggerAction(action);
    return true;
}

void MessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen, as the system's own boxes are, rather than on the window.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    // Screen readers announce the box as they do the system's.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

}  // namespace breakeven
