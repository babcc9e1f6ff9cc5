#include "client/scoreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/win/debug.h"
#include "platform/win/gbk.h"
#include "tests/client/imagerecordinggraphics.h"
#include "tests/client/recordingfont.h"
#include "tests/gui/recordinggraphics.h"

namespace {

using clienttest::RecordingFont;

CMD_S_GAME_END MakeGameEnd(std::initializer_list<std::pair<int, int>> rows) {
    // Value initialisation zeroes the record, so entries past the given rows are zero. Rows go
    // into Rank in the order listed, first place first, and the list must fit into Rank because
    // the index isn't checked.
    CMD_S_GAME_END end{};
    int i = 0;
    for (const auto& [chair, score] : rows) {
        end.Rank[i].byChairID = static_cast<BYTE>(chair);
        end.Rank[i].lGameScore = score;
        ++i;
    }
    end.lCount = i;
    return end;
}

class ScoreViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ResetAssertions();
        // Create has to come first, because the fonts saved and replaced below are taken from the
        // panel it has set up.
        m_View.Create();
        // The panel's own fonts are replaced by recording ones of the same sizes.
        m_pOwnFonts[0] = m_View.m_pFontRow;
        m_pOwnFonts[1] = m_View.m_pFontBadge;
        m_View.m_pFontRow = &m_FontRow;
        m_View.m_pFontBadge = &m_FontBadge;
        // The recorded text includes the font's colour, so the replacement starts from a known
        // white.
        m_FontBadge.SetColor(gui::Color(255, 255, 255, 255), -1);
    }

    // The panel never frees what it creates (it lives as long as the program);
    // each test's panel is freed here.
    void TearDown() override {
        delete m_View.m_pBtnContinue;
        delete m_View.m_pBtnExit;
        for (ORXHgeImage* pImage :
             {m_View.m_pImgWin, m_View.m_pImgLose, m_View.m_pImgWinLoss, m_View.m_pImgRankBadge,
              m_View.m_pImgRankNumber, m_View.m_pImgMeMark})
            delete pImage;
        // These are the panel's original fonts. The pointers in the panel now lead to members of
        // this fixture, which are destroyed with it and must not be deleted.
        for (ORXHgeFont* pFont : m_pOwnFonts)
            delete pFont;
    }

    std::vector<std::string> Draw() {
        m_Graphics.clearAll();
        m_View.Draw(&m_Graphics);
        return m_Graphics.calls;
    }

    static bool Has(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::string CentredText(ORXHgeFont& font, const char* text, int left, int top, int w, int h,
                            const char* rgb) {
        std::ostringstream out;
        // Halves are cut to whole numbers: a text 21 wide in a box 80 wide at 650 starts at 650 +
        // 59 / 2 = 679. A text wider than its box starts left of it.
        out << "text(" << text << "," << left + (w - font.getWidth(std::string(text))) / 2 << ","
            << top + (h - font.getHeight()) / 2 << "," << rgb << ")";
        return out.str();
    }

    CScoreView m_View;
    ORXHgeFont* m_pOwnFonts[2] = {};
    RecordingFont m_FontRow{14};
    RecordingFont m_FontBadge{16};
    clienttest::ImageRecordingGraphics m_Graphics;
};

TEST_F(ScoreViewTest, HiddenPanelDrawsNothing) {
    const CMD_S_GAME_END end = MakeGameEnd({{0, 10}});
    m_View.SetGameEnd(&end);
    m_View.SetMeRank(1);
    EXPECT_FALSE(m_View.m_bVisible);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(ScoreViewTest, BannerFollowsOwnRank) {
    struct Case {
        WORD wRank;
        const char* pszBanner;  // empty: none
    };
    // Rank 1 has one banner and lower places share another. Rank 0 and 0xFFFF mean that there is
    // no rank to show, and no banner is drawn.
    const Case cases[] = {{1, "drawImage(470,40,1)"},
                          {3, "drawImage(470,121,1)"},
                          {4, "drawImage(470,121,1)"},
                          {0, ""},
                          {0xFFFF, ""}};
    // With no rows in the record the banner is the only thing left to draw, so the whole list of
    // calls can be compared.
    const CMD_S_GAME_END end = MakeGameEnd({});
    m_View.SetGameEnd(&end);
    m_View.SetVisible(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wRank);
        m_View.SetMeRank(c.wRank);
        const std::vector<std::string> calls = Draw();
        if (*c.pszBanner == '\0') {
            EXPECT_TRUE(calls.empty());
        } else {
            EXPECT_EQ(calls, std::vector<std::string>{c.pszBanner});
        }
    }
}

TEST_F(ScoreViewTest, RowsInRankOrderWithBadgesNamesAndPoints) {
    m_View.m_byMeChair = 1;
    // The rows are in rank order, not chair order: first place is chair 3 and own chair 1 comes
    // second.
    const CMD_S_GAME_END end = MakeGameEnd({{3, 120}, {1, 80}, {0, -25}, {2, 5}});
    m_View.SetGameEnd(&end);
    m_View.SetUserName(0, win::GbkText("甲").GetString());
    m_View.SetUserName(1, "me");
    m_View.SetUserName(2, "c");
    m_View.SetUserName(3, "d");
    m_View.SetMeRank(2);
    m_View.SetVisible(true);

    const std::vector<std::string> calls = Draw();
    const char* kGold = "253,221,31";
    const char* kWhite = "255,255,255";
    std::vector<std::string> expected = {"drawImage(470,121,1)"};
    // Panel of chair 3, 1, 0, 2 with own chair 1: 2, 0, 3, 1.
    const int panels[4][2] = {{15, 450}, {15, 171}, {203, 450}, {203, 171}};
    // Names go by row, not by chair: row 0 belongs to chair 3 but shows the name set for index 0.
    // That name is null here because it needs converting to GBK, which is done in the loop.
    const char* names[4] = {nullptr, "me", "c", "d"};
    const int scores[4] = {120, 80, -25, 5};
    for (int i = 0; i < 4; ++i) {
        const int x = 520;
        const int y = 300 + 27 * i;
        // Row 1 holds own chair 1 and is also own rank 2, so it gets an extra image, drawn before
        // the rest of the row.
        if (i == 1)
            expected.push_back("drawImage(650," + std::to_string(y + 1) + ",1)");
        expected.push_back("drawImagePart(" + std::to_string(x) + "," + std::to_string(y) +
                           ",24,24," + std::to_string(24 * i) + ",0,1)");
        expected.push_back("drawImagePart(550," + std::to_string(y - 2) + ",24,24," +
                           (i == 0 ? "0" : "24") + ",0,1)");
        // The place on screen follows the panel of the chair, while the part cut from the image
        // follows the rank, 80 pixels further down for each place. Row 2 is chair 0 on panel 3, so
        // it is drawn at (203, 450) from source y 160.
        expected.push_back("drawImagePart(" + std::to_string(panels[i][0]) + "," +
                           std::to_string(panels[i][1]) + ",160,80,0," + std::to_string(80 * i) +
                           ",1)");
        expected.push_back("text(" + std::to_string(scores[i]) + "," +
                           std::to_string(panels[i][0] + 130) + "," +
                           std::to_string(panels[i][1] + 50) + "," + kWhite + ")");
        const std::string name = names[i] ? names[i] : win::GbkText("甲").str();
        expected.push_back(
            CentredText(m_FontRow, name.c_str(), 650, y, 80, 20, i == 0 ? kGold : kWhite));
        expected.push_back(CentredText(m_FontRow, std::to_string(scores[i]).c_str(), 810, y, 50, 20,
                                       i == 0 ? kGold : kWhite));
    }
    // Comparing complete lists also fixes the order of drawing and rules out extra calls.
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(win::AssertionCount(), 0);
}

TEST_F(ScoreViewTest, BannerAndOwnRowMarkerAreTheirImages) {
    const CMD_S_GAME_END end = MakeGameEnd({{0, 40}, {1, 30}, {2, 20}, {3, 10}});
    m_View.SetGameEnd(&end);
    m_View.SetVisible(true);
    const std::string kWin = "score/jiesuan_shengchu.png drawImage(470,40,1)";
    const std::string kLose = "score/jiesuan_shibai.png drawImage(470,121,1)";
    struct Case {
        WORD wRank;
        std::string banner;  // empty: none
    };
    const Case cases[] = {{1, kWin}, {2, kLose}, {3, kLose}, {4, kLose}, {0, ""}, {0xFFFF, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wRank);
        m_View.SetMeRank(c.wRank);
        Draw();
        std::vector<std::string> expected;
        if (!c.banner.empty())
            expected.push_back(c.banner);
        // Per row: the own marker behind the name cell, rank number, win or loss mark, badge.
        for (int i = 0; i < 4; ++i) {
            if (i == c.wRank - 1)
                expected.push_back("score/ziji_biaozhun.png drawImage(650," +
                                   std::to_string(300 + 27 * i + 1) + ",1)");
            const std::string y = std::to_string(300 + 27 * i);
            expected.push_back("score/jiesuan_paiming.png drawImagePart(520," + y + ",24,24," +
                               std::to_string(24 * i) + ",0,1)");
            expected.push_back("score/win_or_loss.png drawImagePart(550," +
                               std::to_string(300 + 27 * i - 2) + ",24,24," +
                               (i == 0 ? "0" : "24") + ",0,1)");
            const int panel[4][2] = {{15, 171}, {203, 171}, {15, 450}, {203, 450}};
            expected.push_back("score/jiesuan_paiming_ziji.png drawImagePart(" +
                               std::to_string(panel[i][0]) + "," + std::to_string(panel[i][1]) +
                               ",160,80,0," + std::to_string(80 * i) + ",1)");
        }
        EXPECT_EQ(m_Graphics.draws, expected);
    }
}

TEST_F(ScoreViewTest, RowCountOutsideTheTableDrawsAtMostFourRows) {
    CMD_S_GAME_END end = MakeGameEnd({{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    m_View.SetVisible(true);
    m_View.SetMeRank(0);
    // Each pair is the count in the record and the rows expected. A count of 9 is cut to the four
    // entries of the table, and -3 draws none.
    const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {4, 4}, {9, 4}, {-3, 0}};
    for (const auto& [count, rows] : cases) {
        SCOPED_TRACE(count);
        end.lCount = count;
        m_View.SetGameEnd(&end);
        const std::vector<std::string> calls = Draw();
        // Each row draws one 160 by 80 image part, so counting those counts the rows.
        const auto badges = std::count_if(calls.begin(), calls.end(), [](const std::string& s) {
            return s.rfind("drawImagePart", 0) == 0 && s.find(",160,80,") != std::string::npos;
        });
        EXPECT_EQ(badges, rows);
    }
}

TEST_F(ScoreViewTest, PanelIndexStaysOnTheTable) {
    struct Case {
        BYTE byMe;
        WORD wChair;
        int nPanel;
    };
    // The cases follow the distance from own chair to the given chair, modulo 4. Own chair 1 and
    // chair 0 give -1, which wraps to 3; own chair 254 and chair 0 give -254, which wraps to 2. So
    // an own chair beyond the table still gives an index from 0 to 3.
    const Case cases[] = {{0, 0, 0}, {0, 2, 2},   {2, 0, 2},   {3, 1, 2},  {1, 0, 3},
                          {2, 2, 0}, {200, 0, 0}, {255, 3, 0}, {254, 0, 2}};
    for (const Case& c : cases) {
        m_View.m_byMeChair = c.byMe;
        EXPECT_EQ(m_View.GetPanelIndex(c.wChair), c.nPanel) << int(c.byMe) << " " << c.wChair;
    }
}

TEST_F(ScoreViewTest, NamesAreAtMostThirtyTwoBytes) {
    char szFull[40];
    std::memset(szFull, 'x', sizeof(szFull));  // no terminating zero within 32 bytes
    // The source is a proper string of 39 characters, longer than the 32 bytes that are kept.
    szFull[39] = '\0';
    m_View.SetUserName(0, szFull);
    // The length is given explicitly because all 32 bytes are in use and no terminating zero can
    // be expected among them.
    EXPECT_EQ(std::string(m_View.m_szUserName[0], 32), std::string(32, 'x'));

    const CMD_S_GAME_END end = MakeGameEnd({{0, 1}});
    m_View.SetGameEnd(&end);
    m_View.SetVisible(true);
    const std::vector<std::string> calls = Draw();
    EXPECT_TRUE(Has(calls, CentredText(m_FontRow, std::string(32, 'x').c_str(), 650, 300, 80, 20,
                                       "253,221,31")));

    // Indexes just past either end are refused, each raising one assertion. The counter is then
    // reset so these expected ones don't remain.
    m_View.SetUserName(4, "nobody");
    m_View.SetUserName(-1, "nobody");
    EXPECT_EQ(win::AssertionCount(), 2);
    win::ResetAssertions();
}

TEST_F(ScoreViewTest, VisibilityShowsAndHidesBothButtons) {
    ASSERT_NE(m_View.m_pBtnContinue, nullptr);
    ASSERT_NE(m_View.m_pBtnExit, nullptr);
    EXPECT_FALSE(m_View.m_pBtnContinue->isVisible());
    EXPECT_FALSE(m_View.m_pBtnExit->isVisible());
    // The buttons are widgets of their own, so hiding the panel must hide them too, or they would
    // stay on screen without it.
    m_View.SetVisible(true);
    EXPECT_TRUE(m_View.m_pBtnContinue->isVisible());
    EXPECT_TRUE(m_View.m_pBtnExit->isVisible());
    EXPECT_EQ(m_View.m_pBtnContinue->GetID(), BTN_START);
    EXPECT_EQ(m_View.m_pBtnExit->GetID(), BTN_CLOSE);
    EXPECT_EQ(m_View.m_pBtnContinue->getX(), 770);
    EXPECT_EQ(m_View.m_pBtnExit->getY(), 430);
    m_View.SetVisible(false);
    EXPECT_FALSE(m_View.m_pBtnContinue->isVisible());
    EXPECT_FALSE(m_View.m_pBtnExit->isVisible());
}

TEST_F(ScoreViewTest, ResetClearsRankRecordAndNames) {
    const CMD_S_GAME_END end = MakeGameEnd({{1, 7}});
    m_View.SetGameEnd(&end);
    m_View.SetUserName(0, "a");
    m_View.SetMeRank(1);
    m_View.Reset();
    // 0xFFFF is the value for which no banner is drawn, so a reset panel that is shown again has
    // no old result on it.
    EXPECT_EQ(m_View.m_wMeRank, 0xFFFF);
    EXPECT_EQ(m_View.m_GameEnd.lCount, 0);
    EXPECT_EQ(m_View.m_szUserName[0][0], '\0');
}

}  // namespace
