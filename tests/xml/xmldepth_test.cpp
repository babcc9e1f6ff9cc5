#include "xml/xmldepth.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <random>
#include <string>

#include "tests/xml/nestedxml.h"

namespace {

int ElementDepth(const TiXmlNode* node) {
    int deepest = 0;
    for (const TiXmlNode* child = node->FirstChild(); child != nullptr;
         child = child->NextSibling()) {
        const int depth = ElementDepth(child);
        deepest = depth > deepest ? depth : deepest;
    }
    return node->ToElement() != nullptr ? deepest + 1 : deepest;
}

// How deep TinyXML's own tree of the text goes, also where it gave up
// part-way: what it keeps is what it went through.
int TreeDepth(const std::string& text) {
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    return ElementDepth(&doc);
}

using xmltest::Nested;

struct DepthCase {
    const char* name;
    std::string text;
    int depth;
};

TEST(XmlDepthTest, CountsWhatTinyXmlNests) {
    const DepthCase cases[] = {
        {"null text", "", 0},
        {"no markup", "just text", 0},
        {"one empty element", "<a/>", 1},
        {"a list", "<?xml version=\"1.0\"?><L><M f=\"1\"/><M f=\"2\"></M></L>", 2},
        {"siblings do not add up", "<a><b/><b/><b><c/></b><b/></a>", 3},
        {"tags in a comment", "<a><!-- <b><b><b> --></a>", 1},
        {"tags in CDATA", "<a><![CDATA[<b><b><b>]]></a>", 1},
        {"tags in quotes", "<a x=\"<b><b>\" y='</a><c>'><d/></a>", 2},
        {"end marks in text", "<a>/> > ]]> --> <b>x/>y</b></a>", 2},
        {"doctype and instructions", "<!DOCTYPE a><?p?><a><?q <b>?></a>", 1},
        {"an instruction ends at its first '>'", "<?p <b>?><a/>", 0},
        {"an attribute named twice stops it", "<a><b x='1' x='<c>'><c/></b></a>", 2},
        {"after the root", "<a/><b><c/></b>", 2},
        {"left open", "<a><b><c>", 3},
        {"wrong end tag stops it", "<a><b></a><c><d><e/></d></c>", 2},
        {"broken attribute stops it", "<a><b x=1 y\"2\"><c><d/></c></b></a>", 2},
        {"entity swallows markup", "<a>&#x<!--x1;<b><c/></b></a>", 3},
        {"broken UTF-8 swallows a quote",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a x=\"\xE4\" y=\"><b><c/></b></a>\">", 3},
        {"legacy encoding reads bytes", "<?xml version=\"1.0\" encoding=\"GBK\"?><a>\xE4<b/></a>",
         2},
        {"byte order mark", "\xEF\xBB\xBF<a><b/></a>", 2},
        {"stops at a zero byte", std::string("<a>\0<b><c/></b></a>", 19), 1},
        {"sixty-four", Nested(64), 64},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(TreeDepth(c.text), c.depth) << "the case says what TinyXML does";
        EXPECT_EQ(XmlNestingDepth(c.text.c_str(), 1000), c.depth);
    }
    EXPECT_EQ(XmlNestingDepth(nullptr, 1000), 0);
}

TEST(XmlDepthTest, StopsPastTheLimitWithoutRecursing) {
    const std::string deep = Nested(60000, "<m file=\"a.mp3\"/>");
    EXPECT_EQ(XmlNestingDepth(deep.c_str(), 100000), 60001);
    EXPECT_EQ(XmlNestingDepth(deep.c_str(), 10), 11);
    EXPECT_TRUE(XmlNestsTooDeep(deep.c_str()));
    EXPECT_FALSE(XmlNestsTooDeep(Nested(kXmlMaxDepth).c_str()));
    EXPECT_TRUE(XmlNestsTooDeep(Nested(kXmlMaxDepth + 1).c_str()));
}

// Documents put together from the pieces where a reader could lose its
// place: the scan must never see less depth than TinyXML goes through.
TEST(XmlDepthTest, AgreesWithTinyXmlOnMixedUpDocuments) {
    const char* const pieces[] = {
        "<a>",
        "</a>",
        "<b x='1'>",
        "</b>",
        "<a/>",
        "<b y=\"</b>\"/>",
        "<!--",
        "-->",
        "<![CDATA[",
        "]]>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<?xml?>",
        "<!DOCTYPE d>",
        "<?pi?>",
        "\"",
        "'",
        "&#x",
        "x4;",
        "&#",
        "#5;",
        "&amp;",
        "\xE4",
        "\xF0",
        "\xEF\xBB\xBF",
        " ",
        "text",
        ">",
        "/>",
        "<",
        "</",
        "=",
        "<a x=",
        "<_>",
        "</_>",
        "<\xC3\xA9>",
        "</\xC3\xA9>",
    };
    constexpr int kPieces = sizeof(pieces) / sizeof(pieces[0]);
    std::mt19937 random(18);
    std::uniform_int_distribution<int> piece(0, kPieces - 1);
    std::uniform_int_distribution<int> length(1, 80);
    int deepestSeen = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += pieces[piece(random)];
        const int tree = TreeDepth(text);
        deepestSeen = tree > deepestSeen ? tree : deepestSeen;
        ASSERT_EQ(XmlNestingDepth(text.c_str(), 1000), tree) << text;
    }
    EXPECT_GE(deepestSeen, 8) << "the documents nest";
}

}  // namespace
