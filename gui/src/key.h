/*
 * Wraps one integer key code with range tests and comparison; the constructor is implicit, so
 * plain integers convert to Key.
 */
#pragma once

namespace gui {

class Key {
public:
    Key(int value);

    int getValue() const { return mValue; }

    bool isCharacter() const;
    bool isNumber() const;
    bool isLetter() const;

    bool operator==(const Key& key) const { return mValue == key.mValue; }
    bool operator!=(const Key& key) const { return mValue != key.mValue; }

private:
    int mValue;
};

}  // namespace gui
