/*
 * Classifies key codes by fixed numeric ranges.
 */
#include "gui/src/key.h"

namespace gui {

Key::Key(int value) : mValue(value) {}

bool Key::isCharacter() const {
    return (mValue >= 32 && mValue <= 126) || (mValue >= 162 && mValue <= 255) || mValue == 9;
}

bool Key::isNumber() const {
    return mValue >= 48 && mValue <= 57;
}

bool Key::isLetter() const {
    // 215 and 247 lie inside the last range but are excluded, so they count as characters, not
    // letters.
    return ((mValue >= 65 && mValue <= 90) || (mValue >= 97 && mValue <= 122) ||
            (mValue >= 192 && mValue <= 255)) &&
           mValue != 215 && mValue != 247;
}

}  // namespace gui
