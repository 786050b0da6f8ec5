/*
 * Reads an XML document as a stream of tokens, checking it on the way and counting lines and
 * columns for error positions. next() chooses a reader by the bytes at pos_, and nextChild(),
 * readText() and skipElement() are loops over it. Names, attributes and text stay in members that
 * later tokens overwrite, so a caller takes what it needs before moving on. The stack open_ pairs
 * end tags with start tags and tells whether the reader is inside the top-level element. The code
 * relies on the fail functions not returning.
 */
#include "form/xmlreader.h"

#include "core/utf8.h"

namespace breakeven {
namespace {

bool isSpaceByte(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes from 0x80 up belong to multi-byte characters; they pass here, and takeChar checks their
// encoding when the name is read.
bool isNameStartByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameByte(unsigned char c) {
    return isNameStartByte(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// ASCII only, so each byte is one column and needs no decoding, as takePlainRun requires.
bool isPlainNameByte(unsigned char c) {
    return c < 0x80 && isNameByte(c);
}

// Text that stands for itself: no markup, reference or line end, nothing that needs checking.
bool isPlainTextByte(unsigned char c) {
    // "]" is left out so that readCharacterData can look for "]]>", and CR and LF so that
    // advance() counts the lines.
    return (c >= 0x20 && c < 0x7F && c != '<' && c != '&' && c != ']') || c == '\t';
}

// The characters XML 1.0 allows in a document.
bool isXmlChar(char32_t c) {
    // The gaps leave out the surrogates, U+FFFE and U+FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

// Empty text counts as white space.
bool isXmlSpace(std::string_view text) {
    for (char c : text) {
        if (!isSpaceByte(c)) return false;
    }
    return true;
}

XmlReader::XmlReader(std::string_view document) : doc_(document) {
    if (doc_.starts_with("\xEF\xBB\xBF")) pos_ = 3;  // a byte order mark is not a character
}

// Null tells a missing attribute from an empty one. The pointer leads into attributes_, which the
// next start tag clears.
const std::string* XmlReader::attribute(std::string_view attributeName) const {
    const auto found = attributeIndex_.find(attributeName);
    return found == attributeIndex_.end() ? nullptr : &attributes_[found->second].value;
}

void XmlReader::advance() {
    const char c = doc_[pos_++];
    if (c == '\n') {
        if (!afterCarriageReturn_) {
            ++line_;
            column_ = 1;
        }
        afterCarriageReturn_ = false;
        return;
    }
    afterCarriageReturn_ = c == '\r';
    if (afterCarriageReturn_) {
        ++line_;
        column_ = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        ++column_;  // continuation bytes belong to the character already counted
    }
}

void XmlReader::advance(std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) advance();
}

// Takes one whole character, checked, and needs at least one byte left to read.
void XmlReader::takeChar(std::string& out) {
    const auto c = static_cast<unsigned char>(doc_[pos_]);
    if (c < 0x80) {
        if (!isXmlChar(c)) failHere("a control character");
        if (c == '\r') {  // every line end reads as one line feed
            advance();
            if (!atEnd() && doc_[pos_] == '\n') advance();
            out += '\n';
            return;
        }
        out += static_cast<char>(c);
        advance();
        return;
    }
    // Decoding moves `end` while pos_ stays, so a failure is reported where the character starts.
    std::size_t end = pos_;
    const auto codePoint = utf8::decode(doc_, end);
    if (!codePoint) {
        // The lead byte tells how many bytes should follow: a document ending in E2 82 lacks the
        // third byte and counts as cut short, not as wrongly encoded.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (pos_ + length > doc_.size()) failAt(here(), "Premature end of document");
        failHere("not UTF-8");
    }
    if (!isXmlChar(*codePoint)) failHere("a character XML does not allow");
    out.append(doc_.substr(pos_, end - pos_));
    advance(end - pos_);
}

// Copies a whole run without advance(), adding its byte count to the column; `plain` must
// therefore accept only one-byte characters and no line ends.
void XmlReader::takePlainRun(std::string& out, bool (*plain)(unsigned char)) {
    std::size_t end = pos_;
    while (end < doc_.size() && plain(static_cast<unsigned char>(doc_[end]))) ++end;
    // An empty run leaves afterCarriageReturn_ alone, so that a CR just read still pairs with an
    // LF that follows.
    if (end == pos_) return;
    out.append(doc_.substr(pos_, end - pos_));
    column_ += end - pos_;
    afterCarriageReturn_ = false;
    pos_ = end;
}

void XmlReader::skipSpace() {
    while (!atEnd() && isSpaceByte(doc_[pos_])) advance();
}

void XmlReader::expect(std::string_view s, std::string_view what) {
    if (!startsWith(s)) failHere(what);
    advance(s.size());
}

std::string XmlReader::readName() {
    if (atEnd() || !isNameStartByte(static_cast<unsigned char>(doc_[pos_])))
        failHere("a name expected");
    std::string name;
    // Each pass takes a run of ASCII bytes, then at most one character through takeChar, so the
    // loop always moves on.
    while (!atEnd() && isNameByte(static_cast<unsigned char>(doc_[pos_]))) {
        takePlainRun(name, isPlainNameByte);
        if (!atEnd() && isNameByte(static_cast<unsigned char>(doc_[pos_]))) takeChar(name);
    }
    return name;
}

// Most failures are reported at the "&". The character goes in as it is: "&#10;" in an attribute
// value stays a line feed, while a line end written there becomes a space.
void XmlReader::readReference(std::string& out) {
    const SourcePosition start = here();
    advance();  // "&"
    if (startsWith("#")) {
        advance();
        const bool hex = startsWith("x");
        if (hex) advance();
        char32_t value = 0;
        int digits = 0;
        while (!atEnd() && doc_[pos_] != ';') {
            const char c = doc_[pos_];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                failAt(start, "a damaged character reference");
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
            // Checked after every digit, so the value before the check is at most 0x10FFFF * 16 +
            // 15, which fits in 32 bits.
            if (value > 0x10FFFF) failAt(start, "a character reference beyond U+10FFFF");
            ++digits;
            advance();
        }
        if (atEnd()) failHere("");
        // "&#;" and "&#x;" come here with no digit read.
        if (digits == 0) failAt(start, "a damaged character reference");
        if (!isXmlChar(value)) failAt(start, "a reference to a character XML does not allow");
        advance();  // ";"
        utf8::append(out, value);
        return;
    }
    // The semicolon is part of each entry, so "&lt" without it matches none.
    static constexpr std::pair<std::string_view, char> predefined[] = {
        {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
    for (const auto& [entity, c] : predefined) {
        if (startsWith(entity)) {
            advance(entity.size());
            out += c;
            return;
        }
    }
    failAt(start, "an entity that is not one of XML's own");
}

void XmlReader::skipUntil(std::string_view terminator, std::string_view what) {
    std::string discarded;
    while (!startsWith(terminator)) {
        // Skipped text still goes through takeChar, so its characters are checked and its lines
        // counted.
        if (atEnd()) failHere(what);
        takeChar(discarded);
        discarded.clear();
    }
    advance(terminator.size());
}

void XmlReader::skipMarkupOutsideElements() {
    for (;;) {
        skipSpace();
        // Set anew on each pass, so that on return it marks what follows the skipped markup.
        tokenStart_ = here();
        if (startsWith("<!--")) {
            skipUntil("-->", "a comment without its end");
        } else if (startsWith("<?")) {
            skipUntil("?>", "a processing instruction without its end");
        } else if (startsWith("<!DOCTYPE")) {
            fail("document type declarations are not supported");
        } else {
            return;
        }
    }
}

void XmlReader::readStartTag() {
    advance();  // "<"
    name_ = readName();
    attributes_.clear();
    attributeIndex_.clear();
    for (;;) {
        // Attributes need white space before them: a="1"b="2" is refused, while the tag's end may
        // follow directly.
        const bool spaced = !atEnd() && isSpaceByte(doc_[pos_]);
        skipSpace();
        if (startsWith("/>") || startsWith(">")) break;
        if (!spaced) failHere("a damaged tag");
        const SourcePosition at = here();
        Attribute a{readName(), {}};
        skipSpace();
        expect("=", "an attribute without a value");
        skipSpace();
        if (atEnd() || (doc_[pos_] != '"' && doc_[pos_] != '\'')) failHere("a value in quotes");
        const char quote = doc_[pos_];
        advance();
        while (!atEnd() && doc_[pos_] != quote) {
            const char c = doc_[pos_];
            if (c == '<') failHere("\"<\" in an attribute value");
            if (c == '&') {
                readReference(a.value);
            } else if (isSpaceByte(c)) {
                std::string discarded;
                // takeChar reads CR LF as one line end, so the pair becomes one space, not two.
                takeChar(discarded);
                a.value += ' ';  // white space in attribute values reads as spaces
            } else {
                takeChar(a.value);
            }
        }
        if (atEnd()) failHere("");
        advance();
        // The index is the place the attribute is about to take; try_emplace keeps an earlier
        // entry, which reveals the duplicate.
        if (!attributeIndex_.try_emplace(a.name, attributes_.size()).second)
            failAt(at, "the attribute " + a.name + " given twice");
        attributes_.push_back(std::move(a));
    }
    if (depth() >= maxDepth) fail("elements nested deeper than " + std::to_string(maxDepth));
    // An empty element is opened like any other, and the following next() closes it, so callers
    // see the same tokens for <a/> as for <a></a>.
    pendingEnd_ = startsWith("/>");
    advance(pendingEnd_ ? 2 : 1);
    open_.push_back(name_);
    rootSeen_ = true;
}

void XmlReader::readEndTag() {
    advance(2);  // "</"
    name_ = readName();
    skipSpace();
    expect(">", "a damaged end tag");
    // next() comes here only with an element open, so open_.back() exists.
    if (name_ != open_.back()) fail("</" + name_ + "> does not close <" + open_.back() + ">");
    open_.pop_back();
}

// Joins plain text, references and CDATA sections into one token: a<![CDATA[<]]>b&amp; gives
// "a<b&". Any other markup ends it, so a comment splits text into two tokens.
void XmlReader::readCharacterData() {
    text_.clear();
    while (!atEnd()) {
        if (startsWith("<![CDATA[")) {
            advance(9);
            while (!startsWith("]]>")) {
                if (atEnd()) failHere("");
                takeChar(text_);
            }
            advance(3);
        } else if (doc_[pos_] == '<') {
            return;
        } else if (doc_[pos_] == '&') {
            readReference(text_);
        } else if (isPlainTextByte(static_cast<unsigned char>(doc_[pos_]))) {
            takePlainRun(text_, isPlainTextByte);
        } else {
            // A lone "]" is ordinary text and goes on to takeChar, as do line ends and characters
            // beyond ASCII.
            if (startsWith("]]>")) failHere("\"]]>\" outside a CDATA section");
            takeChar(text_);
        }
    }
}

XmlReader::Token XmlReader::next() {
    if (pendingEnd_) {
        pendingEnd_ = false;
        open_.pop_back();
        return Token::EndElement;  // name_ and the position are the empty element's own
    }
    // True both before the top-level element and after it; rootSeen_ tells the two apart.
    if (open_.empty()) {
        skipMarkupOutsideElements();
        if (atEnd()) return Token::EndOfDocument;
        if (rootSeen_) fail("more after the end of the top-level element");
        if (doc_[pos_] != '<') fail("text outside the top-level element");
        readStartTag();
        return Token::StartElement;
    }
    for (;;) {
        tokenStart_ = here();
        if (atEnd()) fail("Premature end of document");
        if (startsWith("</")) {
            readEndTag();
            return Token::EndElement;
        }
        if (startsWith("<!--")) {
            skipUntil("-->", "a comment without its end");
        } else if (startsWith("<?")) {
            // The order of the tests matters: comments and CDATA sections also begin with "<!", so
            // they come before the refusal of that mark.
            skipUntil("?>", "a processing instruction without its end");
        } else if (startsWith("<![CDATA[") || doc_[pos_] != '<') {
            readCharacterData();
            return Token::Text;
        } else if (startsWith("<!")) {
            fail("markup that a form description does not use");
        } else {
            readStartTag();
            return Token::StartElement;
        }
    }
}

// After true, the caller must read the child to its end, by readText() or skipElement() say, or
// the next call goes into that child. False means the parent's end tag has been consumed.
bool XmlReader::nextChild() {
    for (;;) {
        switch (next()) {
            case Token::StartElement:
                return true;
            case Token::EndElement:
                return false;
            case Token::Text:
                if (!isXmlSpace(text_)) fail("text where elements belong");
                break;
            // Inside an element next() itself fails at the end, so this is reached only with none
            // open, as in an empty document.
            case Token::EndOfDocument:
                fail("Premature end of document");
        }
    }
}

// Called after a start tag, and consumes the end tag too. Pieces split by a comment are joined, so
// 1<!-- -->2 reads as "12"; an empty element gives an empty string.
std::string XmlReader::readText() {
    std::string result;
    for (;;) {
        switch (next()) {
            case Token::Text:
                result += text_;
                break;
            case Token::EndElement:
                return result;
            case Token::StartElement:
                fail("an element <" + name_ + "> where text belongs");
            case Token::EndOfDocument:
                fail("Premature end of document");
        }
    }
}

void XmlReader::skipElement() {
    // The depth once the current element is closed. From depth 3 it is 2, so the end of a nested
    // child, which returns to 3, does not stop the loop.
    const int outside = depth() - 1;
    for (;;) {
        const Token token = next();
        if (token == Token::EndElement && depth() == outside) return;
        if (token == Token::EndOfDocument) fail("Premature end of document");
    }
}

}  // namespace breakeven
