#include "form/usertext.h"

namespace breakeven {

namespace {

constexpr char16_t firstStrongIsolate = 0x2068;
constexpr char16_t popDirectionalIsolate = 0x2069;

bool isIsolateInitiator(char16_t c) {
    return c == 0x2066 || c == 0x2067 || c == firstStrongIsolate;  // LRI, RLI, FSI
}

// Whether a paragraph holds anything that can reorder text: a directional formatting character
// (the Arabic letter mark, the right-to-left mark, embeddings, overrides, isolates) or a letter of
// a right-to-left script (their blocks, in the basic plane and beyond it by their high
// surrogates). Text without any is laid out left to right as it stands, isolated or not.
bool canReorder(std::u16string_view text) {
    for (const char16_t c : text) {
        const bool control = c == 0x061C || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                             (c >= 0x2066 && c <= 0x2069);
        const bool rightToLeft = (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
                                 (c >= 0xFE70 && c <= 0xFEFE) || c == 0xD802 || c == 0xD803 ||
                                 c == 0xD83A || c == 0xD83B;
        if (control || rightToLeft) return true;
    }
    return false;
}

bool holdsAt(std::u16string_view text, std::size_t at, std::u16string_view part) {
    return at <= text.size() && text.substr(at, part.size()) == part;
}

// One paragraph's text, balanced and isolated where it can reorder anything.
void appendIsolated(std::u16string& out, std::u16string_view text,
                    std::vector<std::size_t>* addedAt, std::size_t offset) {
    if (!canReorder(text)) {
        out.append(text);
        return;
    }
    std::size_t open = 0, unmatchedPops = 0;
    for (const char16_t c : text) {
        if (isIsolateInitiator(c)) {
            ++open;
        } else if (c == popDirectionalIsolate) {
            if (open > 0)
                --open;
            else
                ++unmatchedPops;
        }
    }
    const std::size_t before = 1 + unmatchedPops, after = open + 1;
    if (addedAt) {
        const std::size_t at = offset + out.size();
        for (std::size_t i = 0; i < before; ++i) addedAt->push_back(at + i);
        for (std::size_t i = 0; i < after; ++i) addedAt->push_back(at + before + text.size() + i);
    }
    out.append(before, firstStrongIsolate);
    out.append(text);
    out.append(after, popDirectionalIsolate);
}

}  // namespace

std::vector<TextSpan> quotedText(std::u16string_view message) {
    const std::size_t first = message.find(u'\''), last = message.rfind(u'\'');
    if (first == std::u16string_view::npos || last <= first + 1) return {};
    return {{first + 1, last}};
}

std::vector<TextSpan> startupErrorUserText(std::u16string_view text, std::u16string_view kind,
                                           std::u16string_view module,
                                           std::u16string_view message) {
    std::vector<TextSpan> spans;
    const std::size_t moduleStart = std::u16string_view(u"Exception ").size() + kind.size() +
                                    std::u16string_view(u" in module ").size();
    std::size_t userEnd = 0;
    if (!module.empty() && holdsAt(text, moduleStart, module)) {
        spans.push_back({moduleStart, moduleStart + module.size()});
        userEnd = moduleStart + module.size();
    }
    // From the end: the line break, then the "." added unless the message ends with one.
    std::size_t end = text.size();
    if (text.ends_with(u"\r\n"))
        end -= 2;
    else if (text.ends_with(u'\n') || text.ends_with(u'\r'))
        end -= 1;
    if (!message.ends_with(u'.') && end > 0 && text[end - 1] == u'.') --end;
    if (!message.empty() && end >= userEnd + message.size() &&
        holdsAt(text, end - message.size(), message))
        spans.push_back({end - message.size(), end});
    return spans;
}

std::u16string isolated(std::u16string_view text, std::vector<std::size_t>* addedAt,
                        std::size_t offset) {
    std::u16string out;
    out.reserve(text.size() + 2);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isParagraphSeparator(text[i])) continue;
        // Nothing is added where a paragraph is empty, as between the CR and the LF of a break.
        if (i > start) appendIsolated(out, text.substr(start, i - start), addedAt, offset);
        if (i < text.size()) out += text[i];
        start = i + 1;
    }
    return out;
}

IsolatedText isolateUserText(std::u16string_view message, const std::vector<TextSpan>& userText) {
    IsolatedText shown;
    shown.text.reserve(message.size() + 2 * userText.size());
    std::size_t copied = 0;
    for (const TextSpan& span : userText) {
        if (span.start < copied || span.end <= span.start || span.end > message.size()) continue;
        shown.text.append(message.substr(copied, span.start - copied));
        shown.text += isolated(message.substr(span.start, span.end - span.start), &shown.added,
                               shown.text.size());
        copied = span.end;
    }
    shown.text.append(message.substr(copied));
    return shown;
}

}  // namespace breakeven
