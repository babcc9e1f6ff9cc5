// The chat's message list and its scrolling frame, measured with the
// toolkit's default font: 8 pixels a byte (16 a GBK character), rows of 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/framework/orxhgescrollarea.h"
#include "platform/framework/orxhgetextbox.h"
#include "platform/win/gbk.h"
#include "tests/gui/recordinggraphics.h"
#include "tests/platform/framework/widget_testutil.h"

namespace {

const gui::Color kBlue(73, 127, 188, 255);

std::string Gbk(const char* pszUtf8) {
    return win::Utf8ToGbk(pszUtf8);
}

std::vector<int> Box(const gui::Rectangle& r) {
    return {r.x, r.y, r.width, r.height};
}

std::vector<std::string> RowTexts(const ORXHgeTextBox& box) {
    std::vector<std::string> rows;
    for (const ORXHgeTextBox::Row& row : box.GetRows())
        rows.push_back(win::GbkToUtf8(row.strText));
    return rows;
}

TEST(ChatListTest, LinesWrapAtWholeCharactersBesideAndBelowTheName) {
    struct Case {
        const char* what;
        int nWidth;
        const char* pszName;
        const char* pszText;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // "ab：" is 32 px: three characters beside it, the rest below.
        {"beside the name", 80, "ab", "一二三四五六", {"一二三", "四五六"}},
        // 75 px holds four characters (64) on a full row, not five.
        {"odd width", 75, "", "一二三四五六", {"一二三四", "五六"}},
        // A name wider than the list: the text starts on the next row.
        {"wide name", 30, "abcd", "一二", {"", "一", "二"}},
        {"name only", 80, "ab", "", {""}},
        {"mixed bytes", 40, "", "a一b二c", {"a一b", "二c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ORXHgeTextBox box;
        box.setSize(c.nWidth, 100);
        box.AddLine(Gbk(c.pszName), kBlue, Gbk(c.pszText));
        EXPECT_EQ(RowTexts(box), c.rows);
        ASSERT_FALSE(box.GetRows().empty());
        EXPECT_TRUE(box.GetRows().front().bName);
    }
}

TEST(ChatListTest, ResizingRewrapsEveryLine) {
    ORXHgeTextBox box;
    box.setSize(200, 100);
    box.AddLine("", kBlue, Gbk("一二三四五六"));
    EXPECT_EQ(box.GetRowCount(), 1);
    box.setSize(40, 100);
    EXPECT_EQ(RowTexts(box), (std::vector<std::string>{"一二", "三四", "五六"}));
}

TEST(ChatListTest, FollowsNewLinesOnlyWhileTheNewestRowIsShown) {
    ORXHgeTextBox box;
    box.setSize(100, 35);  // three whole rows of 10
    ASSERT_EQ(box.GetVisibleRows(), 3);
    for (int i = 0; i < 5; ++i)
        box.AddLine("", kBlue, "line " + std::to_string(i));
    EXPECT_EQ(box.GetTopRow(), 2);
    EXPECT_TRUE(box.IsAtBottom());

    box.SetTopRow(0);  // scrolled back to read
    box.AddLine("", kBlue, "line 5");
    EXPECT_EQ(box.GetTopRow(), 0);

    box.SetTopRow(99);  // clamped to the last page
    EXPECT_EQ(box.GetTopRow(), 3);
    box.SetTopRow(-4);
    EXPECT_EQ(box.GetTopRow(), 0);
}

TEST(ChatListTest, OldestLinesGoAndTheRowsShownMoveWithThem) {
    ORXHgeTextBox box;
    box.setSize(100, 35);
    for (std::size_t i = 0; i < ORXHgeTextBox::kMaxLines; ++i)
        box.AddLine("", kBlue, "line " + std::to_string(i));
    box.SetTopRow(10);
    box.AddLine("", kBlue, "newest");
    ASSERT_EQ(box.GetLines().size(), ORXHgeTextBox::kMaxLines);
    EXPECT_EQ(box.GetLines().front().strText, "line 1");
    EXPECT_EQ(box.GetLines().back().strText, "newest");
    EXPECT_EQ(box.GetRowCount(), static_cast<int>(ORXHgeTextBox::kMaxLines));
    // Row 10 showed "line 10"; it is row 9 now.
    EXPECT_EQ(box.GetTopRow(), 9);
    EXPECT_EQ(box.GetRows()[9].strText, "line 10");
}

TEST(ChatListTest, DrawsTheShownRowsNameInItsColourTextInTheForeground) {
    ORXHgeTextBox box;
    box.setSize(200, 25);  // two rows
    box.setForegroundColor(gui::Color(64, 40, 24, 255));
    box.AddLine("", kBlue, "old");
    box.AddLine("ann", kBlue, "hi");
    box.AddLine("bob", gui::Color(200, 0, 0, 255), "yo");
    guitest::RecordingGraphics g;
    box.draw(&g);
    const std::string strAnn = "drawText(\"ann" + Gbk("：") + "\",0,1,0)";
    const std::string strBob = "drawText(\"bob" + Gbk("：") + "\",0,11,0)";
    // "ann：" is 5 bytes, 40 px; rows 10 apart, the gap halved above.
    const std::vector<std::string> expected = {"setFont",
                                               "setColor(73,127,188,255)",
                                               strAnn,
                                               "setColor(64,40,24,255)",
                                               "drawText(\"hi\",40,1,0)",
                                               "setColor(200,0,0,255)",
                                               strBob,
                                               "setColor(64,40,24,255)",
                                               "drawText(\"yo\",40,11,0)"};
    EXPECT_EQ(g.calls, expected);
}

TEST(ChatScrollAreaTest, SizesItsListBesideTheBar) {
    ORXHgeTextBox box;
    ORXHgeScrollArea area(&box, "");
    area.setSize(250, 80);
    EXPECT_EQ(area.GetBarWidth(), ORXHgeScrollArea::kBarWidth);
    EXPECT_EQ(Box(box.getDimension()),
              (std::vector<int>{0, 0, 250 - ORXHgeScrollArea::kBarWidth, 80}));
    EXPECT_EQ(box.getParent(), &area);
    // Nothing to scroll: no thumb.
    EXPECT_EQ(area.GetThumb().width, 0);
}

class ScrollAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        area.setSize(100, 50);  // five rows shown
        for (int i = 0; i < 20; ++i)
            box.AddLine("", kBlue, std::to_string(i));
        ORXHgeWindow::GetTopWindow().add(&area, 300, 200);
    }
    void TearDown() override { ORXHgeWindow::GetTopWindow().remove(&area); }

    // Window pixels of a point of the bar.
    int BarX() const { return 300 + 100 - ORXHgeScrollArea::kBarWidth / 2; }

    widgettest::Table table;
    ORXHgeTextBox box;
    ORXHgeScrollArea area{&box, ""};
};

TEST_F(ScrollAreaTest, TheThumbShowsTheShareAndPlaceOfTheRowsShown) {
    ASSERT_EQ(box.GetTopRow(), 15);  // followed the lines to the bottom
    // 5 of 20 rows: a quarter of the 50-pixel track, at its foot.
    EXPECT_EQ(Box(area.GetThumb()), (std::vector<int>{88, 38, 12, 12}));
    box.SetTopRow(0);
    EXPECT_EQ(Box(area.GetThumb()), (std::vector<int>{88, 0, 12, 12}));
}

TEST_F(ScrollAreaTest, PressesOnTheBarPageAndTheThumbDrags) {
    box.SetTopRow(0);
    table.Click(BarX(), 200 + 45);  // below the thumb
    EXPECT_EQ(box.GetTopRow(), 5);
    table.Click(BarX(), 200 + 2);  // above it (the thumb is at 12..24 now)
    EXPECT_EQ(box.GetTopRow(), 0);

    // Grab the thumb at its middle and drag it to the track's foot.
    table.input.MouseButton(BarX(), 206, ORXInputDispatcher::BUTTON_LEFT, true);
    table.input.MouseMove(BarX(), 400);
    EXPECT_EQ(box.GetTopRow(), 15);
    table.input.MouseMove(BarX(), 206 + 19);  // half way down the travel of 38
    EXPECT_EQ(box.GetTopRow(), 8);
    table.input.MouseButton(BarX(), 206 + 19, ORXInputDispatcher::BUTTON_LEFT, false);
    table.input.MouseMove(BarX(), 400);  // released: no more dragging
    EXPECT_EQ(box.GetTopRow(), 8);
}

TEST_F(ScrollAreaTest, TheWheelOverTheAreaScrollsThreeRowsANotch) {
    hgeInputState& state = table.hge->Input_GetState();
    table.input.MouseMove(320, 220);
    state.feedWheel(2);  // up: older rows
    area.logic();
    EXPECT_EQ(box.GetTopRow(), 15 - 2 * ORXHgeScrollArea::kWheelRows);
    state.beginFrame();
    table.input.MouseMove(10, 10);  // elsewhere: the wheel is not ours
    state.feedWheel(-1);
    area.logic();
    EXPECT_EQ(box.GetTopRow(), 9);
}

}  // namespace
