/*
 * Cuts a message into paragraphs for display and maps between what is shown and the message's own
 * characters. The layout pass records, for each paragraph, whether it continues the one before and
 * where isolation marks were added. Copying and both offset conversions rest on those two records
 * alone, so the three lists must stay equal in length and each list of marks ascending. Offsets
 * count a line break as one character, whichever form it had in the message.
 */
#include "messagetext.h"

namespace breakeven {

namespace {

// Where a line of the message ends: LF, CR LF, CR, or the paragraph separator.
bool isParagraphBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

}  // namespace

QList<TextSpan> quotedText(const QString& message) {
    const std::vector<TextSpan> spans = breakeven::quotedText(utf16Of(message));
    return QList<TextSpan>(spans.begin(), spans.end());
}

MessageText layOutMessage(const QString& message, const QList<TextSpan>& userText,
                          qsizetype chunkLength) {
    MessageText text;
    qsizetype start = 0, lineEnd = -1;
    bool continues = false;
    // `<=` gives an empty message one empty paragraph, and "a\n" a second, empty one after "a".
    while (start <= message.size()) {
        if (!continues) {  // a new line: find its end once, not once for each of its pieces
            lineEnd = start;
            while (lineEnd < message.size() && !isParagraphBreak(message[lineEnd])) ++lineEnd;
        }
        qsizetype end = std::min(lineEnd, start + chunkLength);
        // A piece never ends between the two halves of a surrogate pair.
        if (end < lineEnd && end > start && message[end].isLowSurrogate()) --end;

        QString paragraph;
        QList<qsizetype> added;
        qsizetype copied = start;
        for (const TextSpan& span : userText) {
            // A span is cut to the current piece, so one crossing a cut is isolated in both: with
            // pieces 0–8 and 8–16, span 5–12 becomes 5–8 and 8–12. Spans out of order or
            // overlapping would make `from - copied` negative.
            const qsizetype from = std::clamp(static_cast<qsizetype>(span.start), start, end);
            const qsizetype to = std::clamp(static_cast<qsizetype>(span.end), start, end);
            if (from >= to) continue;
            paragraph += message.sliced(copied, from - copied);
            std::vector<std::size_t> marks;
            // The paragraph's length so far is passed along because marks are kept as positions in
            // the whole paragraph.
            paragraph += fromUtf16(isolated(utf16Of(message).substr(from, to - from), &marks,
                                            static_cast<std::size_t>(paragraph.size())));
            for (const std::size_t mark : marks) added.append(static_cast<qsizetype>(mark));
            copied = to;
        }
        paragraph += message.sliced(copied, end - copied);
        text.paragraphs.append(paragraph);
        text.continues.append(continues);
        text.added.append(added);

        if (end < lineEnd) {
            start = end;
            continues = true;
        } else {
            if (lineEnd == message.size()) break;
            // CR LF is skipped as one break; otherwise an empty paragraph would appear between the
            // two.
            const bool crLf = message[lineEnd] == u'\r' && lineEnd + 1 < message.size() &&
                              message[lineEnd + 1] == u'\n';
            start = lineEnd + (crLf ? 2 : 1);
            continues = false;
        }
    }
    return text;
}

QString MessageText::original(qsizetype first, qsizetype from, qsizetype last, qsizetype to) const {
    QString result;
    for (qsizetype i = first; i <= last && i < paragraphs.size(); ++i) {
        if (i > first && !continues[i]) result += u'\n';
        const QString& paragraph = paragraphs[i];
        const qsizetype begin = i == first ? from : 0;
        const qsizetype end = i == last ? std::min(to, paragraph.size()) : paragraph.size();
        qsizetype copied = begin;
        for (qsizetype mark : added[i]) {
            // Marks outside the selected range are passed over, as `copied` must not move before
            // `begin` or past `end`.
            if (mark < begin || mark >= end) continue;
            result += QStringView(paragraph).sliced(copied, mark - copied);
            copied = mark + 1;
        }
        if (end > copied) result += QStringView(paragraph).sliced(copied, end - copied);
    }
    return result;
}

QString MessageText::original() const {
    if (paragraphs.isEmpty()) return {};
    return original(0, 0, paragraphs.size() - 1, paragraphs.constLast().size());
}

namespace {

// How many of the (ascending) marks stand before `position`.
qsizetype marksBefore(const QList<qsizetype>& marks, qsizetype position) {
    return std::lower_bound(marks.cbegin(), marks.cend(), position) - marks.cbegin();
}

}  // namespace

// With marks at 2 and 5, position 4 gives 3. A paragraph past the end gives the whole length.
qsizetype MessageText::originalOffset(qsizetype paragraph, qsizetype position) const {
    qsizetype offset = 0;
    for (qsizetype i = 0; i < paragraph && i < paragraphs.size(); ++i) {
        offset += paragraphs[i].size() - added[i].size();
        if (i + 1 < paragraphs.size() && !continues[i + 1]) ++offset;  // its line break
    }
    if (paragraph >= paragraphs.size()) return offset;
    position = std::clamp<qsizetype>(position, 0, paragraphs[paragraph].size());
    return offset + position - marksBefore(added[paragraph], position);
}

std::pair<qsizetype, qsizetype> MessageText::shownPosition(qsizetype offset) const {
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const qsizetype length = paragraphs[i].size() - added[i].size();
        const bool last = i + 1 == paragraphs.size();
        // An offset at a paragraph's end stays there if a line break follows, but moves to the
        // start of a continuing piece: after 8 characters, offset 8 is {0, 8} or, without marks,
        // {1, 0}.
        if (offset <= length && (offset < length || last || !continues[i + 1])) {
            qsizetype position = std::max<qsizetype>(offset, 0);
            for (qsizetype mark : added[i]) {
                // Each mark passed shifts the position, which may reach the next: with marks at 2
                // and 5, offset 4 becomes 5, then 6.
                if (mark > position) break;
                ++position;
            }
            return {i, position};
        }
        offset -= length + (!last && !continues[i + 1] ? 1 : 0);
    }
    if (paragraphs.isEmpty()) return {0, 0};
    return {paragraphs.size() - 1, paragraphs.constLast().size()};
}

}  // namespace breakeven
