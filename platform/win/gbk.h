#pragma once
// Conversion between the UTF-8 of our sources and the GBK code page that the
// game's 8-bit texts are stored in.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win/cstring.h"

namespace win {

// UTF-8 to GBK. Characters GBK cannot hold become '?'.
std::string Utf8ToGbk(std::string_view utf8);

// GBK to UTF-8. A byte sequence that is not valid GBK becomes U+FFFD, one mark
// per offending byte, so nothing is dropped silently.
std::string GbkToUtf8(std::string_view gbk);

// Bytes of the GBK character starting at i (i < size): 2 for a lead byte
// followed by a valid trail byte, else 1.
std::size_t GbkCharSize(std::string_view gbk, std::size_t i);

// Where the character before pos starts (0 when pos is 0). GBK cannot be
// read backwards, so this walks from the start.
std::size_t GbkPrevChar(std::string_view gbk, std::size_t pos);

// One line of GBK text from outside: control characters become spaces, and
// the text is cut to at most maxBytes without splitting a character.
std::string GbkCleanLine(std::string_view gbk, std::size_t maxBytes);

// A GBK CString from a UTF-8 literal, so code can quote the texts as they stand.
inline CString GbkText(std::string_view utf8) {
    return CString(Utf8ToGbk(utf8));
}

}  // namespace win
