/*
 * Measures ever longer prefixes and returns the length of the first one wider than x, else the
 * text's size.
 */
#include "gui/src/font.h"

namespace gui {

Font::~Font() = default;

int Font::getStringIndexAt(const std::string& text, int x) const {
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        if (getWidth(text.substr(0, i)) > x) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(text.size());
}

}  // namespace gui
