// How a message box lays out its text. The message is cut into paragraphs at its own line breaks
// and, where a line is longer than `chunkLength`, into pieces of that length: Qt lays out a
// paragraph whole, so a pasted megabyte in one line would be laid out (and kept) whole; in
// pieces only what is on the screen is. The pieces continue one another: they are joined again
// when the text is copied. Where the message holds a user's text (quoted in "'<text>' is not a
// valid …", or the program's file name and a form description's words in a start-up error), that
// text is isolated in each paragraph (U+2068 … U+2069), so that bidirectional controls in it
// cannot reorder the rest of the message; the characters added for it are not copied.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace breakeven {

struct MessageText {
    QStringList paragraphs;
    QList<bool> continues;          // paragraph i goes on from paragraph i - 1 without a break
    QList<QList<qsizetype>> added;  // positions, in each paragraph, of the isolation marks

    // The message's own characters from paragraph `first` at `from` to paragraph `last` at `to`
    // (exclusive), with its line breaks and without the isolation marks.
    QString original(qsizetype first, qsizetype from, qsizetype last, qsizetype to) const;
    // All of it so: the message as it is copied and read to assistive technology.
    QString original() const;

    // Where `position` in paragraph `paragraph` falls in original(), and back: the paragraph and
    // the position in it of the character at `offset` of original() (past the marks before it).
    qsizetype originalOffset(qsizetype paragraph, qsizetype position) const;
    std::pair<qsizetype, qsizetype> shownPosition(qsizetype offset) const;
};

// Characters `start` to `end` (exclusive) of a message.
struct TextSpan {
    qsizetype start = 0;
    qsizetype end = 0;
};

inline constexpr qsizetype defaultChunkLength = 8192;

// `userText`: the spans to isolate, in order and apart.
MessageText layOutMessage(const QString& message, const QList<TextSpan>& userText,
                          qsizetype chunkLength = defaultChunkLength);

// The user's text in a conversion error: what stands between the first and the last apostrophe.
QList<TextSpan> quotedText(const QString& message);

// `text` between isolation marks, balanced so that no pop or isolate in it can end or outlive
// the isolation: a PDI of its own without its initiator, or an initiator it leaves open.
QString isolated(const QString& text, QList<qsizetype>* addedAt = nullptr, qsizetype offset = 0);

}  // namespace breakeven
