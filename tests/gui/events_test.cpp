/*
 * Checks that gui events, keys and exceptions hand back the values they were built with. The event
 * tests fill long constructors with arguments of like type and read them back through the getters,
 * so a value landing in the wrong field shows up. Key is run through a table of codes against its
 * three classifiers, and Exception through its defaults, argument order and copying.
 */
#include <gtest/gtest.h>

#include "gui/src/actionevent.h"
#include "gui/src/exception.h"
#include "gui/src/key.h"
#include "gui/src/keyevent.h"
#include "gui/src/mouseevent.h"
#include "tests/gui/testsupport.h"

namespace {

TEST(EventTest, InputEventIsConsumedOnlyAfterConsume) {
    guitest::TestWidget widget;
    // The flags after the source are shift, control, alt and meta, and the numbers are type,
    // button, x, y and click count. The numbers all differ, so two swapped ones would fail.
    gui::MouseEvent event(&widget, true, false, true, false, 7, 2, -3, 4, 5);
    EXPECT_EQ(event.getSource(), &widget);
    EXPECT_TRUE(event.isShiftPressed());
    EXPECT_FALSE(event.isControlPressed());
    EXPECT_TRUE(event.isAltPressed());
    EXPECT_FALSE(event.isMetaPressed());
    EXPECT_EQ(event.getType(), 7);
    EXPECT_EQ(event.getButton(), 2);
    EXPECT_EQ(event.getX(), -3);
    EXPECT_EQ(event.getY(), 4);
    EXPECT_EQ(event.getClickCount(), 5);
    EXPECT_FALSE(event.isConsumed());
    event.consume();
    EXPECT_TRUE(event.isConsumed());
    // A second call leaves the event consumed: consume sets the state and does not toggle it.
    event.consume();
    EXPECT_TRUE(event.isConsumed());
}

TEST(EventTest, KeyEventAndActionEventCopyTheirValues) {
    gui::Key key(32);
    gui::KeyEvent keyEvent(nullptr, false, true, false, true, 0x31, true, key);
    EXPECT_EQ(keyEvent.getType(), 0x31);
    EXPECT_TRUE(keyEvent.isNumericPad());
    EXPECT_TRUE(keyEvent.isControlPressed());
    EXPECT_TRUE(keyEvent.isMetaPressed());
    EXPECT_EQ(keyEvent.getKey().getValue(), 32);
    EXPECT_FALSE(keyEvent.isConsumed());

    std::string id = "start";
    gui::ActionEvent action(nullptr, id);
    // The event holds its own copy of the id, so changing the caller's string does not reach it.
    id = "changed";
    EXPECT_EQ(action.getId(), "start");
}

TEST(KeyTest, ClassificationRanges) {
    struct Case {
        int value;
        bool character;
        bool number;
        bool letter;
    };
    // The codes sit on both sides of the range edges: 47, 48, 57 and 58 pin the digits to 48 to
    // 57. Above 191 there are characters that are not letters, 215 and 247. Tab (9) counts as a
    // character while line feed (10) does not.
    const Case cases[] = {
        {9, true, false, false},    {31, false, false, false},  {32, true, false, false},
        {47, true, false, false},   {48, true, true, false},    {57, true, true, false},
        {58, true, false, false},   {64, true, false, false},   {65, true, false, true},
        {90, true, false, true},    {91, true, false, false},   {96, true, false, false},
        {97, true, false, true},    {122, true, false, true},   {123, true, false, false},
        {126, true, false, false},  {127, false, false, false}, {161, false, false, false},
        {162, true, false, false},  {191, true, false, false},  {192, true, false, true},
        {215, true, false, false},  {247, true, false, false},  {255, true, false, true},
        {256, false, false, false}, {-1, false, false, false},  {10, false, false, false},
    };
    for (const Case& c : cases) {
        gui::Key key(c.value);
        EXPECT_EQ(key.isCharacter(), c.character) << c.value;
        EXPECT_EQ(key.isNumber(), c.number) << c.value;
        EXPECT_EQ(key.isLetter(), c.letter) << c.value;
    }
    EXPECT_TRUE(gui::Key(10) == gui::Key(10));
    EXPECT_TRUE(gui::Key(10) != gui::Key(32));
    EXPECT_FALSE(gui::Key(10) != gui::Key(10));
}

TEST(ExceptionTest, ConstructorsAndFieldOrder) {
    gui::Exception empty;
    EXPECT_EQ(empty.getFunction(), "?");
    EXPECT_EQ(empty.getMessage(), "");
    EXPECT_EQ(empty.getFilename(), "?");
    EXPECT_EQ(empty.getLine(), 0);

    gui::Exception message("x");
    EXPECT_EQ(message.getFunction(), "?");
    EXPECT_EQ(message.getMessage(), "x");
    EXPECT_EQ(message.getFilename(), "?");
    EXPECT_EQ(message.getLine(), 0);

    // The message comes before the function; both are text, so swapping them would still compile.
    gui::Exception full("msg", "gui::F::g", "file.cpp", 42);
    EXPECT_EQ(full.getMessage(), "msg");
    EXPECT_EQ(full.getFunction(), "gui::F::g");
    EXPECT_EQ(full.getFilename(), "file.cpp");
    EXPECT_EQ(full.getLine(), 42);

    gui::Exception copy = full;
    EXPECT_EQ(copy.getFunction(), "gui::F::g");
}

}  // namespace
