/*
 * Pulls music file names out of a small XML text with a hand-written scanner. Load fetches the
 * bytes through the engine and passes them to Parse, which jumps from one '<' to the next and lets
 * ReadTag take each tag apart. Parse tracks nesting by a depth count alone and does not match
 * closing names to opening ones. An unfinished tag or comment ends the scan, and the names found
 * up to there are returned.
 */
#include "platform/framework/orxmusiclist.h"

#include <cctype>
#include <cstdint>

#include "platform/hge/hge.h"

namespace {

bool IsNameChar(char c) {
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // bytes above 0x7F.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.' ||
           c == ':';
}

// One pass, and decoded text is not scanned again: "&amp;lt;" becomes "&lt;", not "<". An '&' that
// starts none of the five entities is copied as it stands.
std::string DecodeEntities(const std::string& s) {
    static const struct {
        const char* name;
        char c;
    } kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        bool bDone = false;
        if (s[i] == '&') {
            for (const auto& e : kEntities) {
                if (s.compare(i, std::char_traits<char>::length(e.name), e.name) == 0) {
                    out += e.c;
                    i += std::char_traits<char>::length(e.name);
                    bDone = true;
                    break;
                }
            }
        }
        if (!bDone)
            out += s[i++];
    }
    return out;
}

// One tag from s[pos] == '<': its name and its attributes, up to the '>'.
struct Tag {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    bool bClosing = false;
};

// False at a tag that does not end before the text does.
bool ReadTag(const std::string& s, std::size_t& pos, Tag& tag) {
    std::size_t i = pos + 1;
    if (i < s.size() && s[i] == '/') {
        tag.bClosing = true;
        ++i;
    }
    while (i < s.size() && IsNameChar(s[i]))
        tag.name += s[i++];
    for (;;) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])) != 0)
            ++i;
        if (i >= s.size())
            return false;
        if (s[i] == '>') {
            pos = i + 1;
            return true;
        }
        if (s[i] == '/' || s[i] == '?') {
            ++i;
            continue;
        }
        std::string name;
        while (i < s.size() && IsNameChar(s[i]))
            name += s[i++];
        if (name.empty()) {
            ++i;  // a stray character
            continue;
        }
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])) != 0)
            ++i;
        // The character at i is not consumed here; the next turn deals with it, or finds the end
        // of the text.
        if (i >= s.size() || s[i] != '=')
            continue;  // an attribute without a value
        ++i;
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])) != 0)
            ++i;
        // An unquoted value is dropped: in file=back1.mp3 the next turn reads back1.mp3 as an
        // attribute without a value.
        if (i >= s.size() || (s[i] != '"' && s[i] != '\''))
            continue;
        const char quote = s[i++];
        // The search jumps to the closing quote, so a '>' inside a value does not end the tag.
        const std::size_t end = s.find(quote, i);
        if (end == std::string::npos)
            return false;
        tag.attributes.emplace_back(name, DecodeEntities(s.substr(i, end - i)));
        i = end + 1;
    }
}

}  // namespace

std::vector<std::string> ORXMusicList::Parse(const std::string& xml) {
    std::vector<std::string> files;
    int nDepth = 0;        // open elements
    bool bInRoot = false;  // inside the BackMusic root
    std::size_t pos = 0;
    while ((pos = xml.find('<', pos)) != std::string::npos) {
        // Tested before the "<!" case, which would match too and stop at the first '>' inside the
        // comment.
        if (xml.compare(pos, 4, "<!--") == 0) {
            const std::size_t end = xml.find("-->", pos + 4);
            if (end == std::string::npos)
                break;
            pos = end + 3;
            continue;
        }
        if (xml.compare(pos, 2, "<?") == 0 || xml.compare(pos, 2, "<!") == 0) {
            const std::size_t end = xml.find('>', pos);
            if (end == std::string::npos)
                break;
            pos = end + 1;
            continue;
        }
        Tag tag;
        if (!ReadTag(xml, pos, tag))
            break;
        // ReadTag left pos just past the '>', so pos - 2 is the character before it.
        const bool bSelfClosing = pos >= 2 && xml[pos - 2] == '/';
        if (tag.bClosing) {
            if (nDepth > 0)
                --nDepth;
            if (nDepth == 0)
                bInRoot = false;
            continue;
        }
        // For <BackMusic><Music file="a"/></BackMusic> the depth goes 0 to 1, stays 1 over the
        // self-closing Music, which is taken, and returns to 0. A Music nested deeper is ignored.
        if (nDepth == 0) {
            bInRoot = tag.name == "BackMusic";
        } else if (bInRoot && nDepth == 1 && tag.name == "Music") {
            for (const auto& [name, value] : tag.attributes) {
                if (name == "file" && !value.empty()) {
                    files.push_back(value);
                    break;
                }
            }
        }
        if (!bSelfClosing)
            ++nDepth;
        else if (nDepth == 0)
            bInRoot = false;
    }
    return files;
}

std::vector<std::string> ORXMusicList::Load(const char* pszPath) {
    if (pszPath == nullptr || *pszPath == '\0')
        return {};
    // Takes its own engine reference and gives it back below, so the call works whether or not an
    // engine is already up.
    HGE* hge = hgeCreate(HGE_VERSION);
    std::uint32_t size = 0;
    void* data = hge->Resource_Load(pszPath, &size);
    std::vector<std::string> files;
    if (data != nullptr) {
        // Parse works on a copy, so the block can be freed right after.
        files = Parse(std::string(static_cast<const char*>(data), size));
        hge->Resource_Free(data);
    }
    hge->Release();
    return files;
}
