// How a message box lays out its text. The message is cut into paragraphs at its own line breaks
// and, where a line is longer than `chunkLength`, into pieces of that length: Qt lays out a
// paragraph whole, so a pasted megabyte in one line would be laid out (and kept) whole; in
// pieces only what is on the screen is. The pieces continue one another: they are joined again
// when the text is copied. Where the message holds a user's text (quoted in "'<text>' is not a
// valid …", or the program's file name and a form description's words in a start-up error), that
// text is isolated in each paragraph as every box of the program isolates it (form/usertext.h);
// the characters added for it are not copied.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <string_view>
#include <utility>

#include "form/usertext.h"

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

inline constexpr qsizetype defaultChunkLength = 8192;

// `userText`: the spans to isolate, in order and apart.
MessageText layOutMessage(const QString& message, const QList<TextSpan>& userText,
                          qsizetype chunkLength = defaultChunkLength);

// The user's text in a conversion error (form/usertext.h).
QList<TextSpan> quotedText(const QString& message);

// A QString's units as the window model takes them, and back.
inline std::u16string_view utf16Of(const QString& text) {
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}
inline QString fromUtf16(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace breakeven
