// A small strict pull reader of XML 1.0 in UTF-8, for form descriptions: elements, attributes,
// text, character and the five predefined entity references, CDATA sections, comments and
// processing instructions. Document type declarations are refused, so no entity of the file's
// own is ever expanded. It never recurses: open elements are a stack limited to `maxDepth`.
// Every fault is an EFormError naming its line and column.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "form/formerror.h"

namespace breakeven {

class XmlReader {
public:
    static constexpr int maxDepth = 32;

    enum class Token { StartElement, EndElement, Text, EndOfDocument };

    struct Attribute {
        std::string name;
        std::string value;
    };

    explicit XmlReader(std::string_view document);

    // The next token. Comments and processing instructions are skipped; an empty element gives a
    // StartElement and an EndElement; adjacent text and CDATA sections give one Text.
    Token next();

    // Of the current StartElement or EndElement.
    const std::string& name() const { return name_; }
    // Of the current StartElement; nullptr when it has no such attribute.
    const std::string* attribute(std::string_view attributeName) const;
    // Of the current Text.
    const std::string& text() const { return text_; }
    // Where the current token starts.
    SourcePosition position() const { return tokenStart_; }
    // Elements open around the current token (a StartElement counts itself).
    int depth() const { return static_cast<int>(open_.size()); }

    // From a StartElement: the next child's StartElement (true), or this element's EndElement
    // (false). Text between children must be white space.
    bool nextChild();
    // From a StartElement: its text, up to its EndElement; a child element fails.
    std::string readText();
    // From a StartElement: past its EndElement, whatever it holds.
    void skipElement();

    [[noreturn]] void fail(std::string_view what) const { failAt(tokenStart_, what); }

private:
    bool atEnd() const { return pos_ >= doc_.size(); }
    // The first byte is looked at before the rest: most calls ask about a byte that differs, once
    // per character of the document.
    bool startsWith(std::string_view s) const {
        return s.empty() ||
               (pos_ < doc_.size() && doc_[pos_] == s.front() && doc_.substr(pos_).starts_with(s));
    }
    SourcePosition here() const { return {line_, column_}; }
    // A fault at the end of the document is the document cut short, whatever was expected.
    [[noreturn]] void failHere(std::string_view what) const {
        failAt(here(), atEnd() ? "Premature end of document" : what);
    }

    void advance();  // one byte, keeping line and column
    void advance(std::size_t bytes);
    // One character of the document, which must be one that XML allows; appended to out.
    void takeChar(std::string& out);
    // The characters from here on that `plain` accepts, appended to out at once. `plain` accepts
    // only printable ASCII and tabs: characters XML allows that take one column of one line.
    void takePlainRun(std::string& out, bool (*plain)(unsigned char));
    void skipSpace();
    void expect(std::string_view s, std::string_view what);
    std::string readName();
    void readReference(std::string& out);
    void skipUntil(std::string_view terminator, std::string_view what);

    void readProlog();
    void readStartTag();
    void readEndTag();
    void readCharacterData();
    void skipMarkupOutsideElements();

    std::string_view doc_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t column_ = 1;
    bool afterCarriageReturn_ = false;

    SourcePosition tokenStart_;
    std::string name_;
    std::string text_;
    std::vector<Attribute> attributes_;
    // Each attribute's place in attributes_ by its name: a tag of many attributes is read in
    // n log n, not in the n^2 of comparing each new name with every one before it.
    std::map<std::string, std::size_t, std::less<>> attributeIndex_;
    std::vector<std::string> open_;
    bool rootSeen_ = false;
    bool pendingEnd_ = false;  // the current StartElement was empty: its EndElement comes next
};

// Whether a text is nothing but XML white space (space, tab, line feed, carriage return).
bool isXmlSpace(std::string_view text);
}  // namespace breakeven
