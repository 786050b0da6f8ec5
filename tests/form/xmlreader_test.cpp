// The XML reader under form descriptions: what it takes, and the faults of XML itself, each with
// its line and column.
#include <gtest/gtest.h>

#include <string>

#include "casename.h"
#include "form/xmlreader.h"

namespace breakeven {
namespace {

// Every token of a document, as one line of text per token.
std::string tokensOf(std::string_view document) {
    XmlReader xml(document);
    std::string out;
    // The loop ends at EndOfDocument or when next() throws; a fault is not caught here, so
    // XmlFault can check it.
    for (;;) {
        switch (xml.next()) {
            case XmlReader::Token::StartElement: {
                out += "<" + xml.name();
                // Only the attribute named a is looked up, and a null pointer means the element
                // has none. A new case with another attribute name would leave no trace in the
                // output.
                const std::string* a = xml.attribute("a");
                if (a) out += " a=[" + *a + "]";
                out += ">";
                break;
            }
            case XmlReader::Token::EndElement:
                out += "</" + xml.name() + ">";
                break;
            case XmlReader::Token::Text:
                out += "[" + xml.text() + "]";
                break;
            case XmlReader::Token::EndOfDocument:
                return out;
        }
    }
}

TEST(XmlReader, ReadsWhatDescriptionsHold) {
    // The byte-order mark, declaration, comments and final line end yield no token. In the
    // attribute the tab becomes a space and &amp; becomes &. The empty element e still gives both
    // a start and an end. Plain text, entity, CDATA and character references join into one token,
    // t + < + <&> + A + B, while u, after the instruction and comment, is a token of its own.
    EXPECT_EQ(tokensOf("\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- c --><r a='x\ty&amp;'><e/>t&lt;"
                       "<![CDATA[<&>]]>&#65;&#x42;<?pi?><!-- c -->u</r>\n"),
              "<r a=[x y&]><e></e>[t<<&>AB][u]</r>");
}

struct Fault {
    const char* name;
    // Read up to its first NUL, so a document cannot hold a raw NUL byte.
    const char* document;
    const char* message;  // after "Form description, "
};

// Lines and columns count from 1, and a column counts characters, not bytes: <r> and the four
// Cyrillic letters fill columns 1 to 7, so the control character stands at 8. A tab counts as one
// column. A lone CR ends a line just as LF does. A premature end is placed one past the last
// character: eight characters give column 9.
const Fault faults[] = {
    {"document type", "<!DOCTYPE r [<!ENTITY e 'x'>]><r>&e;</r>",
     "line 1, column 1: document type declarations are not supported"},
    {"unknown entity", "<r>\n &e;</r>", "line 2, column 2: an entity that is not one of XML's own"},
    {"reference beyond Unicode", "<r>&#x110000;</r>",
     "line 1, column 4: a character reference beyond U+10FFFF"},
    {"reference to NUL", "<r>&#0;</r>",
     "line 1, column 4: a reference to a character XML does not allow"},
    {"reference without digits", "<r>&#;</r>", "line 1, column 4: a damaged character reference"},
    {"not UTF-8", "<r>\xC3\x28</r>", "line 1, column 4: not UTF-8"},
    {"a control character", "<r>\x01</r>", "line 1, column 4: a control character"},
    {"columns count characters", "<r>Цена\x01</r>", "line 1, column 8: a control character"},
    {"CR LF is one line end", "<r>\r\n\r\n\x01</r>", "line 3, column 1: a control character"},
    {"columns of plain text", "<r>ab\tc d\x01</r>", "line 1, column 10: a control character"},
    {"text between CR and LF", "<r>\rab\n\x01</r>", "line 3, column 1: a control character"},
    {"a name of more than ASCII", "<aЖb c='1'd='2'/>", "line 1, column 11: a damaged tag"},
    {"end tag of another element", "<r><e></r>", "line 1, column 7: </r> does not close <e>"},
    {"an attribute twice", "<r a='1' a='2'/>", "line 1, column 10: the attribute a given twice"},
    {"< in an attribute", "<r a='<'/>", "line 1, column 7: \"<\" in an attribute value"},
    {"attributes without space", "<r a='1'b='2'/>", "line 1, column 9: a damaged tag"},
    {"]]> in text", "<r>]]></r>", "line 1, column 4: \"]]>\" outside a CDATA section"},
    {"text before the element", "x<r/>", "line 1, column 1: text outside the top-level element"},
    {"a second element", "<r/><r/>",
     "line 1, column 5: more after the end of the top-level element"},
    {"unclosed comment", "<r><!-- ", "line 1, column 9: Premature end of document"},
    {"unclosed element", "<r>\n<e>", "line 2, column 4: Premature end of document"},
};

class XmlFault : public testing::TestWithParam<Fault> {};

TEST_P(XmlFault, FailsNamingLineAndColumn) {
    try {
        // Reads to the end, since some faults, such as an unclosed element, show only there; the
        // tokens are discarded.
        tokensOf(GetParam().document);
        FAIL() << "the document was accepted";
    } catch (const EFormError& error) {
        // Compares the whole message, so a wrong position fails the case as surely as wrong
        // wording.
        EXPECT_EQ(error.message(), "Form description, " + std::string(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, XmlFault, testing::ValuesIn(faults), test::CaseName());

}  // namespace
}  // namespace breakeven
