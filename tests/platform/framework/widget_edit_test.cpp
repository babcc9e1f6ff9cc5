// The chat's input line: typed text through the input dispatcher, editing
// keys over GBK characters, Enter, and the engine's key polls while typing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/src/actionevent.h"
#include "gui/src/actionlistener.h"
#include "platform/framework/orxhgeedit.h"
#include "platform/win/gbk.h"
#include "tests/gui/recordinggraphics.h"
#include "tests/platform/framework/widget_testutil.h"

namespace {

// Virtual keys the engine's names lack.
constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;

std::string Gbk(const char* pszUtf8) {
    return win::Utf8ToGbk(pszUtf8);
}

struct Actions : gui::ActionListener {
    void action(const gui::ActionEvent&) override { ++nCount; }
    int nCount = 0;
};

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ORXHgeWindow::GetTopWindow().add(&edit, 100, 700);
        edit.setSize(200, 18);
        edit.addActionListener(&actions);
        table.Click(110, 705);  // focus
        ASSERT_TRUE(edit.isFocused());
    }
    void TearDown() override { ORXHgeWindow::GetTopWindow().remove(&edit); }

    void Press(int nKey) {
        table.input.Key(nKey, true);
        table.input.Key(nKey, false);
    }

    widgettest::Table table;
    ORXHgeEdit edit;
    Actions actions;
};

TEST_F(EditTest, TypedUtf8ArrivesAsGbkAtTheCaret) {
    // SDL's text input, as the frame loop feeds it.
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof(event.text.text), "%s", "你好");
    EXPECT_TRUE(table.input.FeedEvent(event));
    table.input.Text(" kivora");
    EXPECT_EQ(edit.GetText(), Gbk("你好 kivora"));
    EXPECT_EQ(edit.GetCaret(), edit.GetText().size());
    Press(kVkHome);
    table.input.Text("喂，");
    EXPECT_EQ(edit.GetText(), Gbk("喂，你好 kivora"));
    EXPECT_EQ(edit.GetCaret(), 4u);
}

TEST_F(EditTest, KeysStepOverWholeCharacters) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        const char* pszText;
        std::size_t nCaret;
    };
    // The line holds "a一b二", caret at the end (6 bytes).
    const Case cases[] = {
        {"backspace a pair", {HGEK_BACKSPACE}, "a一b", 4},
        {"backspace twice", {HGEK_BACKSPACE, HGEK_BACKSPACE}, "a一", 3},
        {"left then delete", {HGEK_LEFT, HGEK_LEFT, HGEK_DELETE}, "a一二", 3},
        {"home, right, delete", {kVkHome, HGEK_RIGHT, HGEK_DELETE}, "ab二", 1},
        {"home then backspace", {kVkHome, HGEK_BACKSPACE}, "a一b二", 0},
        {"end then delete", {kVkHome, kVkEnd, HGEK_DELETE}, "a一b二", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit.SetText(Gbk("a一b二"));
        for (int nKey : c.keys)
            Press(nKey);
        EXPECT_EQ(edit.GetText(), Gbk(c.pszText));
        EXPECT_EQ(edit.GetCaret(), c.nCaret);
    }
}

TEST_F(EditTest, TheLimitCutsAtAWholeCharacterAndControlsBecomeSpaces) {
    edit.SetMaxBytes(5);
    table.input.Text("ab\t");
    EXPECT_EQ(edit.GetText(), "ab ");
    table.input.Text("一二");  // only one pair fits
    EXPECT_EQ(edit.GetText(), "ab " + Gbk("一"));
    table.input.Text("c");
    EXPECT_EQ(edit.GetText(), "ab " + Gbk("一"));
}

TEST_F(EditTest, EnterSendsAndLeavesTheLine) {
    table.input.Text("hi");
    Press(HGEK_ENTER);
    EXPECT_EQ(actions.nCount, 1);
    EXPECT_EQ(edit.GetText(), "hi");
}

TEST_F(EditTest, WhileInputIsOffNothingIsTypedAndKeysReachTheGame) {
    hgeInputState& state = table.hge->Input_GetState();
    edit.SetText("ab");
    edit.SetInputEnabled(false);
    table.input.Text("c");
    Press(HGEK_BACKSPACE);
    Press(HGEK_ENTER);
    EXPECT_EQ(edit.GetText(), "ab");
    EXPECT_EQ(actions.nCount, 0);
    table.input.Key(HGEK_1, true);
    EXPECT_TRUE(state.pressedThisFrame(HGEK_1));
    table.input.Key(HGEK_1, false);
}

TEST_F(EditTest, TypingKeepsKeyPressesFromTheEnginesPolls) {
    hgeInputState& state = table.hge->Input_GetState();
    state.beginFrame();
    table.input.Key(HGEK_SHIFT, true);
    table.input.Key(HGEK_1, true);
    EXPECT_FALSE(state.pressedThisFrame(HGEK_1));
    EXPECT_TRUE(state.keyHeld(HGEK_SHIFT));  // modifiers still count
    table.input.Key(HGEK_1, false);
    table.input.Key(HGEK_SHIFT, false);
    EXPECT_FALSE(state.keyHeld(HGEK_1));

    // Escape gives the focus up; the game gets its keys again.
    Press(HGEK_ESCAPE);
    EXPECT_FALSE(edit.isFocused());
    table.input.Key(HGEK_1, true);
    EXPECT_TRUE(state.pressedThisFrame(HGEK_1));
    table.input.Key(HGEK_1, false);
}

TEST_F(EditTest, APressElsewhereTakesTheFocusAndTextGoesNowhere) {
    table.Click(500, 300);  // the game view, which takes no focus
    EXPECT_FALSE(edit.isFocused());
    table.input.Text("x");
    EXPECT_EQ(edit.GetText(), "");
}

TEST_F(EditTest, APressPutsTheCaretAtTheNearestBoundary) {
    edit.SetText(Gbk("一二三"));  // 16 px a character after a margin of 3
    table.Click(100 + 3 + 20, 705);
    EXPECT_EQ(edit.GetCaret(), 2u);
    table.Click(100 + 3 + 26, 705);
    EXPECT_EQ(edit.GetCaret(), 4u);
    table.Click(100 + 190, 705);
    EXPECT_EQ(edit.GetCaret(), 6u);
}

TEST_F(EditTest, DrawsTheFaceTheTextAndTheBlinkingCaret) {
    edit.setBaseColor(gui::Color(255, 229, 215, 188));
    edit.SetText("ab");
    guitest::RecordingGraphics g;
    edit.draw(&g);
    const std::vector<std::string> expected = {"fillRectangle(0,0,200,18)",
                                               "setColor(207,181,167,255)",
                                               "drawRectangle(0,0,200,18)",
                                               "pushClipArea(1,1,198,16,1)",
                                               "setFont",
                                               "setColor(0,0,0,255)",
                                               "drawText(\"ab\",2,4,0)",
                                               "drawLine(18,1,18,14)",
                                               "popClipArea"};
    ASSERT_GE(g.calls.size(), 1u);
    EXPECT_EQ(g.calls.front(), "setColor(255,229,215,188)");
    EXPECT_EQ(std::vector<std::string>(g.calls.begin() + 1, g.calls.end()), expected);

    edit.ToggleCaret();  // blinked off
    g.clearCalls();
    edit.draw(&g);
    EXPECT_EQ(std::count(g.calls.begin(), g.calls.end(), "drawLine(18,1,18,14)"), 0);
}

}  // namespace
