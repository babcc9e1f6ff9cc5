#include "xml/xmldepth.h"

#include <tinyxml.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The scan takes each step the way TinyXML's document and element parsers
// take it, and leaves all that holds no elements (text, attributes,
// comments, declarations) to TinyXML's own node classes, so that both agree
// on where every piece ends, odd files included.

namespace {

// TinyXML's reading steps, which it keeps for its node classes.
struct Reader : TiXmlBase {
    using TiXmlBase::IsAlpha;
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

enum class Markup { Declaration, Comment, Cdata, Unknown, Element };

// What TinyXML takes the markup at `p` (a '<') for.
Markup Identify(const char* p, TiXmlEncoding encoding) {
    if (Reader::StringEqual(p, "<?xml", true, encoding)) {
        return Markup::Declaration;
    }
    if (Reader::StringEqual(p, "<!--", false, encoding)) {
        return Markup::Comment;
    }
    if (Reader::StringEqual(p, "<![CDATA[", false, encoding)) {
        return Markup::Cdata;
    }
    if (Reader::StringEqual(p, "<!", false, encoding)) {
        return Markup::Unknown;
    }
    if (Reader::IsAlpha(static_cast<unsigned char>(p[1]), encoding) || p[1] == '_') {
        return Markup::Element;
    }
    return Markup::Unknown;
}

// Reads markup that holds no elements; where it ends, null where TinyXML
// gives up. A declaration at the top of the document may set the encoding.
const char* ReadLeaf(Markup kind, const char* p, bool bTopLevel, TiXmlEncoding& encoding) {
    switch (kind) {
        case Markup::Declaration: {
            TiXmlDeclaration declaration;
            p = declaration.Parse(p, nullptr, encoding);
            if (bTopLevel && encoding == TIXML_ENCODING_UNKNOWN) {
                const char* name = declaration.Encoding();
                encoding = *name == '\0' || Reader::StringEqual(name, "UTF-8", true, encoding) ||
                                   Reader::StringEqual(name, "UTF8", true, encoding)
                               ? TIXML_ENCODING_UTF8
                               : TIXML_ENCODING_LEGACY;
            }
            return p;
        }
        case Markup::Comment: {
            TiXmlComment comment;
            return comment.Parse(p, nullptr, encoding);
        }
        case Markup::Cdata: {
            TiXmlText text("");
            text.SetCDATA(true);
            return text.Parse(p, nullptr, encoding);
        }
        default: {
            TiXmlUnknown unknown;
            return unknown.Parse(p, nullptr, encoding);
        }
    }
}

// Reads an element's start tag from its '<': the name, then attributes up
// to '>' or "/>". Where it ends, null where TinyXML gives up.
const char* ReadStartTag(const char* p, TiXmlEncoding encoding, std::string& name, bool& bEmpty) {
    p = Reader::SkipWhiteSpace(p + 1, encoding);
    if (p == nullptr || *p == '\0') {
        return nullptr;
    }
    p = Reader::ReadName(p, &name, encoding);
    std::vector<std::string> attributes;
    while (p != nullptr && *p != '\0') {
        p = Reader::SkipWhiteSpace(p, encoding);
        if (p == nullptr || *p == '\0') {
            return nullptr;
        }
        if (*p == '/') {
            bEmpty = true;
            return p[1] == '>' ? p + 2 : nullptr;
        }
        if (*p == '>') {
            bEmpty = false;
            return p + 1;
        }
        TiXmlAttribute attribute;
        p = attribute.Parse(p, nullptr, encoding);
        // TinyXML refuses an element that names an attribute twice.
        for (const std::string& seen : attributes) {
            if (seen == attribute.NameTStr()) {
                return nullptr;
            }
        }
        attributes.push_back(attribute.NameTStr());
    }
    return nullptr;
}

}  // namespace

int XmlNestingDepth(const char* text, int limit) {
    const char* p = text;
    if (p == nullptr || *p == '\0') {
        return 0;
    }
    TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN;
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    if (u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
        encoding = TIXML_ENCODING_UTF8;
    }
    std::vector<std::string> open;  // elements whose content is being read
    int deepest = 0;
    p = Reader::SkipWhiteSpace(p, encoding);
    while (p != nullptr && *p != '\0') {
        if (*p != '<') {
            if (open.empty()) {
                break;  // the document holds markup only
            }
            TiXmlText content("");
            p = content.Parse(p, nullptr, encoding);
        } else if (!open.empty() && Reader::StringEqual(p, "</", false, encoding)) {
            const std::string endTag = "</" + open.back();
            if (!Reader::StringEqual(p, endTag.c_str(), false, encoding)) {
                break;
            }
            p = Reader::SkipWhiteSpace(p + endTag.size(), encoding);
            if (p == nullptr || *p != '>') {
                break;
            }
            ++p;
            open.pop_back();
        } else if (const Markup kind = Identify(p, encoding); kind == Markup::Element) {
            // An element counts from its start tag on, as it does in TinyXML's tree.
            const int depth = static_cast<int>(open.size()) + 1;
            deepest = depth > deepest ? depth : deepest;
            if (deepest > limit) {
                break;
            }
            std::string name;
            bool bEmpty = false;
            p = ReadStartTag(p, encoding, name, bEmpty);
            if (p != nullptr && !bEmpty) {
                open.push_back(std::move(name));
            }
        } else {
            p = ReadLeaf(kind, p, open.empty(), encoding);
        }
        p = Reader::SkipWhiteSpace(p, encoding);
    }
    return deepest;
}
