#pragma once
// TinyXML reads nested elements by recursion and sets no limit, so a file
// nested deeply enough overflows the stack while it is parsed. The scan here
// reads a document as TinyXML does, but without recursing, and tells how
// deep its elements go before anything is handed to TinyXML.

// Deeper than any list the program reads: a deeper one is refused.
constexpr int kXmlMaxDepth = 64;

// The deepest nesting of elements that TinyXML reaches in parsing `text` (a
// top-level element is at depth 1; null or empty text is 0). The scan stops
// once it is past `limit`, so the answer is at most `limit` + 1.
int XmlNestingDepth(const char* text, int limit);

inline bool XmlNestsTooDeep(const char* text) {
    return XmlNestingDepth(text, kXmlMaxDepth) > kXmlMaxDepth;
}
