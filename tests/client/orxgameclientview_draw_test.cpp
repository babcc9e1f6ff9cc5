// The play view's drawing, recorded: what each step paints where, in which
// order and colour, and what the drawing changes besides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "client/gameconst.h"
#include "client/orxgameclientview.h"
#include "platform/framework/orxfaceimages.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/taguserdata.h"
#include "platform/win/gbk.h"
#include "tests/client/clientview_testutil.h"
#include "tests/client/imagerecordinggraphics.h"
#include "tests/client/recordingfont.h"
#include "tests/client/seatedview.h"

namespace {

using clienttest::RecordingFont;
using Draws = std::vector<std::string>;

constexpr BYTE N = VALUE_NONE;

const gui::Color kWhite(255, 255, 255, 255);
const gui::Color kBlack(0, 0, 0, 255);
const gui::Color kGold(255, 247, 58, 255);
const gui::Color kPaleYellow(255, 255, 136, 255);
const gui::Color kYellow(255, 255, 0, 255);

// A text line as the recording font writes it; the text is given in UTF-8.
std::string Text(const std::string& strUtf8, int x, int y, const gui::Color& c) {
    return RecordingFont::Line(win::Utf8ToGbk(strUtf8), x, y, c);
}

bool Has(const Draws& draws, const std::string& s) {
    return std::find(draws.begin(), draws.end(), s) != draws.end();
}

// The draws that start with one of the prefixes, in order.
Draws Only(const Draws& draws, std::initializer_list<const char*> prefixes) {
    Draws out;
    for (const std::string& s : draws) {
        for (const char* p : prefixes) {
            if (s.rfind(p, 0) == 0) {
                out.push_back(s);
                break;
            }
        }
    }
    return out;
}

// Position of the first draw that starts with the prefix, -1 for none.
int FirstOf(const Draws& draws, const std::string& prefix) {
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].rfind(prefix, 0) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

class ViewDrawTest : public clienttest::SeatedViewTest {
protected:
    void SetUp() override {
        SeatedViewTest::SetUp();
        // The view's fonts are replaced by recording ones of the same sizes
        // and colours.
        for (ORXHgeFont** pp :
             {&view.m_pFontPanel, &view.m_pFontName, &view.m_pFontLevel, &view.m_pFontTip}) {
            auto* pFont = new RecordingFont((*pp)->GetSize(), true);
            if ((*pp)->HasColor())
                pFont->SetColor((*pp)->GetColor(), -1);
            delete *pp;
            *pp = pFont;
        }
    }

    // A game in progress with the local player playing and the clock at
    // the seconds given.
    void InGame(UINT nSeconds = 100) {
        view.SetWaitStart(false);
        wnd.SetGameTimer(kMeChair, TIMER_GAME_TIME, nSeconds);
    }

    Draws Draw() {
        g.clearAll();
        view.draw(&g);
        return g.draws;
    }

    clienttest::ImageRecordingGraphics g;
};

// --- Panels ---

TEST_F(ViewDrawTest, PanelsShowEverySeatedPlayerAndEmptySeatsLoseTheirBoards) {
    SetPresent({0, 1, 2, 3});
    Seat(kMeChair, "小明");
    Seat(2, "阿花");
    view.SetUserScore(MY_VIEW_CHAIR, 120);  // level 3
    view.SetUserScore(3, 6000000);          // level 20

    const Draws texts = Only(Draw(), {"text("});
    const Draws expected = {
        Text("小明", 185, 596, kWhite),          Text("LV:7", 185, 627, kWhite),
        Text("初级魔法师", 185, 659, kGold),     Text("小明", 25, 20, kWhite),
        Text("初级魔法师", 25, 40, kPaleYellow), Text("积分:120", 25, 60, kYellow),
        Text("阿花", 213, 20, kWhite),           Text("不败魔圣", 213, 40, kPaleYellow),
        Text("积分:6000000", 213, 60, kYellow),  Text("01/05", 370, 660, kBlack),
    };
    EXPECT_EQ(texts, expected);

    // Chairs 3 and 0 are empty: view chairs 0 and 1 have no board any more.
    EXPECT_EQ(view.m_ChessBroad.IsBoardPresent(0), 0);
    EXPECT_EQ(view.m_ChessBroad.IsBoardPresent(1), 0);
    EXPECT_EQ(view.m_ChessBroad.IsBoardPresent(2), 1);
    EXPECT_EQ(view.m_ChessBroad.IsBoardPresent(3), 1);
    // The game's own presence flags stay as they were.
    EXPECT_EQ(view.m_byUserPresent[0], 1);
}

TEST_F(ViewDrawTest, TheFaceIsFetchedInTheFirstFrameAndDrawnAtEightyPixelsFromTheNext) {
    Seat(kMeChair, "小明");
    EXPECT_EQ(Only(Draw(), {"face/"}), Draws{});
    ASSERT_NE(view.m_pMeFaceImg, nullptr);
    EXPECT_EQ(view.m_pMeFaceImg, ORXFaceImages::Get(3));
    ASSERT_EQ(view.m_pMeFaceImg->getWidth(), 64);

    // 80 / 64, not an integer 1.
    EXPECT_EQ(Only(Draw(), {"face/"}), Draws{"face/face_3.png drawImageEx(23,595,1.25,1.25)"});
}

TEST_F(ViewDrawTest, AFaceImageWithoutSizeIsNotDrawn) {
    Seat(kMeChair, "小明");
    ORXHgeImage missing("Kivora/Images/face/face_none.png", true);
    ASSERT_EQ(missing.getWidth(), 0);
    view.m_pMeFaceImg = &missing;
    const Draws draws = Draw();
    EXPECT_EQ(Only(draws, {"face/"}), Draws{});
    EXPECT_EQ(view.m_pMeFaceImg, &missing);
    // The rest of the own panel is there.
    EXPECT_TRUE(Has(draws, Text("小明", 185, 596, kWhite)));
}

TEST_F(ViewDrawTest, NamesAreDrawnAsStored) {
    tagUserData percent = User(kMeChair, "");
    std::snprintf(percent.szName, sizeof(percent.szName), "%s", "%s%n 100%% %d");
    Seat(percent);
    Draws draws = Draw();
    EXPECT_TRUE(Has(draws, Text("%s%n 100%% %d", 185, 596, kWhite)));
    EXPECT_TRUE(Has(draws, Text("%s%n 100%% %d", 25, 20, kWhite)));
    EXPECT_TRUE(Has(draws, Text("LV:7", 185, 627, kWhite)));

    // A full field without a terminating zero, as a record may come (our
    // framework ends its names, so the stored record is filled here); the
    // level that follows the field must not show up in the name.
    auto* pStored = const_cast<tagUserData*>(wnd.GetUserData(kMeChair));
    ASSERT_NE(pStored, nullptr);
    std::memset(pStored->szName, 'A', sizeof(pStored->szName));
    pStored->dwLevel = '!';
    const std::string strFull(32, 'A');
    draws = Draw();
    EXPECT_TRUE(Has(draws, Text(strFull, 185, 596, kWhite)));
    EXPECT_TRUE(Has(draws, Text(strFull, 25, 20, kWhite)));
    EXPECT_TRUE(Has(draws, Text("LV:33", 185, 627, kWhite)));
}

// --- Stages ---

TEST_F(ViewDrawTest, PreGameStagePlacesBackdropStartButtonCountdownAndReadyMarks) {
    struct Case {
        const char* name;
        bool bReady;
        bool bScoreShown;
        UINT nSeconds;
        Draws stage;  // backdrop, ready marks and countdown digits, in order
        bool bStartVisible;
        int nStartX, nStartY;
    };
    const std::string kBackdrop = "backkaishi.png drawImage(480,190,1)";
    const std::string kReadyMe = "Ready_Me.png drawImage(590,420,1)";
    const std::string kDigits = "daojishi_shuzi.png drawImagePart(";
    const Case cases[] = {
        {"not ready",
         false,
         false,
         5,
         {kBackdrop, kDigits + "640,100,48,64,240,0,0)"},
         true,
         590,
         420},
        {"two digits start half a digit left",
         false,
         false,
         15,
         {kBackdrop, kDigits + "616,100,48,64,48,0,0)", kDigits + "664,100,48,64,240,0,0)"},
         true,
         590,
         420},
        {"score panel shown",
         false,
         true,
         9,
         {kDigits + "670,420,48,64,432,0,0)"},
         false,
         418,
         440},
        {"score panel shown, two digits",
         false,
         true,
         12,
         {kDigits + "646,420,48,64,48,0,0)", kDigits + "694,420,48,64,96,0,0)"},
         false,
         418,
         440},
        {"ready",
         true,
         false,
         5,
         {kReadyMe, "Ready_Other.png drawImage(55,146,1)", kBackdrop},
         true,
         418,
         440},
        {"ready, score panel shown",
         true,
         true,
         5,
         {kReadyMe, "Ready_Other.png drawImage(60,126,1)", kBackdrop},
         true,
         418,
         440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seat(kMeChair, "小明", c.bReady ? USER_STATUS_READY : USER_STATUS_SIT);
        view.m_ScoreView.SetVisible(c.bScoreShown);
        wnd.SetGameTimer(kMeChair, TIMER_READY, c.nSeconds);
        view.m_btStart->setPosition(418, 440);
        view.m_btStart->setVisible(true);

        const Draws draws = Draw();
        EXPECT_EQ(Only(draws, {"backkaishi.png", "Ready_", "daojishi_shuzi.png"}), c.stage);
        EXPECT_EQ(Only(draws, {"back_chess.png", "time_", "track_nbr.png"}), Draws{});
        EXPECT_EQ(view.m_btStart->isVisible(), c.bStartVisible);
        EXPECT_EQ(view.m_btStart->getX(), c.nStartX);
        EXPECT_EQ(view.m_btStart->getY(), c.nStartY);
    }
}

TEST_F(ViewDrawTest, GameStageDrawsTheBoardFrameAndClockAndTheTrackOnlyForAPlayingPlayer) {
    InGame();
    SetPresent({MY_VIEW_CHAIR});
    for (BYTE byStatus : {USER_STATUS_PLAYING, USER_STATUS_SIT, USER_STATUS_READY}) {
        SCOPED_TRACE(int(byStatus));
        Seat(kMeChair, "小明", byStatus);
        view.m_btStart->setPosition(418, 440);
        const Draws draws = Draw();
        EXPECT_EQ(draws.front(), "back.png drawImage(0,0,1)");
        EXPECT_EQ(Only(draws, {"back_chess.png"}), Draws{"back_chess.png drawImage(385,6,1)"});
        EXPECT_GE(FirstOf(draws, "time_back.png"), 0);
        EXPECT_EQ(FirstOf(draws, "track_nbr.png") >= 0, byStatus == USER_STATUS_PLAYING);
        EXPECT_EQ(Only(draws, {"backkaishi.png", "daojishi_shuzi.png"}), Draws{});
        EXPECT_EQ(view.m_btStart->getX(), 418);
    }
}

TEST_F(ViewDrawTest, TheClockShowsMinutesAndSecondsOverABarThatShrinksToItsFoot) {
    InGame();
    Seat(kMeChair, "小明", USER_STATUS_PLAYING);
    ASSERT_EQ(view.m_pImgTimeBar->getHeight(), 420);
    ASSERT_EQ(view.m_pImgTimeNbr->getWidth(), 220);
    struct Case {
        UINT nSeconds;
        const char* bar[2];
        int digits[4];
    };
    const Case cases[] = {
        // Above 180 counts as 0: one row at the foot.
        {181, {"936,543,16,1,0,0,1", "936,543,16,0,0,420,1"}, {0, 10, 0, 0}},
        {180, {"936,123,16,211,0,0,1", "936,333,16,210,0,210,1"}, {3, 10, 0, 0}},
        {75, {"936,368,16,88,0,0,1", "936,456,16,87,0,333,1"}, {1, 10, 1, 5}},
        {0, {"936,543,16,1,0,0,1", "936,543,16,0,0,420,1"}, {0, 10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSeconds);
        wnd.SetGameTimer(kMeChair, TIMER_GAME_TIME, c.nSeconds);
        Draws expected = {"time_back.png drawImage(920,78,1)",
                          std::string("time_bar.png drawImagePart(") + c.bar[0] + ")",
                          std::string("time_bar.png drawImagePart(") + c.bar[1] + ")",
                          "time_less.png drawImage(890,13,1)"};
        for (int k = 0; k < 4; ++k)
            expected.push_back("time_nbr.png drawImagePart(" + std::to_string(900 + 20 * k) +
                               ",43,20,26," + std::to_string(20 * c.digits[k]) + ",0,1)");
        expected.push_back("time_back_up.png drawImage(936,98,1)");
        EXPECT_EQ(Only(Draw(), {"time_"}), expected);
    }
}

TEST_F(ViewDrawTest, DrawNumberDrawsEveryDigitMostSignificantFirstWithFlagFalse) {
    struct Case {
        std::uint32_t uValue;
        std::string strDigits;
    };
    const Case cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {4294967295u, "4294967295"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uValue);
        g.clearAll();
        view.DrawNumber(&g, c.uValue, 100, 50, view.m_pImgDaojishiShuzi);
        Draws expected;
        for (size_t k = 0; k < c.strDigits.size(); ++k)
            expected.push_back("daojishi_shuzi.png drawImagePart(" + std::to_string(100 + 48 * k) +
                               ",50,48,64," + std::to_string(48 * (c.strDigits[k] - '0')) +
                               ",0,0)");
        EXPECT_EQ(g.draws, expected);
    }
}

// --- Progress track ---

TEST_F(ViewDrawTest, TheOwnMarkerAndPercentageFollowTheClampedProgress) {
    InGame();
    Seat(kMeChair, "小明", USER_STATUS_PLAYING);
    SetPresent({MY_VIEW_CHAIR});
    struct Case {
        std::int32_t lProgress;
        int x, y;
        const char* percent;  // digits, then the percent sign
    };
    const Case cases[] = {
        {5000, 819, 6, "99"},  // 4999, not 5000
        {std::numeric_limits<std::int32_t>::max(), 819, 6, "99"},
        {4999, 819, 6, "99"},
        {-1, 395, 8, "0"},
        {std::numeric_limits<std::int32_t>::min(), 395, 8, "0"},
        {50, 399, 8, "1"},
        {500, 437, 6, "10"},
        {2500, 607, 20, "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lProgress);
        view.SetUserProgress(MY_VIEW_CHAIR, c.lProgress);
        Draws expected = {"track_nbr.png drawImagePart(" + std::to_string(c.x) + "," +
                          std::to_string(c.y) + ",24,24,0,0,1)"};
        const std::string strPercent = c.percent;
        auto cell = [](int x, int nCell) {
            return "score_nbr.png drawImagePart(" + std::to_string(x) + ",166,26,20," +
                   std::to_string(26 * nCell) + ",0,1)";
        };
        if (strPercent.size() == 2) {
            expected.push_back(cell(22, strPercent[0] - '0'));
            expected.push_back(cell(38, strPercent[1] - '0'));
            expected.push_back(cell(57, 10));
        } else {
            expected.push_back(cell(40, strPercent[0] - '0'));
            expected.push_back(cell(61, 10));
        }
        EXPECT_EQ(Only(Draw(), {"track_nbr.png", "score_nbr.png"}), expected);
    }
}

TEST_F(ViewDrawTest, TrackMarkersGoInPanelOrderForThePlayersOfTheGame) {
    InGame();
    SeatFour(USER_STATUS_PLAYING);
    SetPresent({0, 2, 3});  // view chair 1 (panel 3) does not play
    view.SetUserProgress(0, 2500);
    view.SetUserProgress(1, 3000);
    view.SetUserProgress(2, 100);
    view.SetUserProgress(3, -7);
    const Draws expected = {
        // Panel 0: view chair 2.
        "track_nbr.png drawImagePart(403,8,24,24,0,0,1)",
        "score_nbr.png drawImagePart(40,166,26,20,52,0,1)",
        "score_nbr.png drawImagePart(61,166,26,20,260,0,1)",
        // Panel 1: view chair 3.
        "track_nbr.png drawImagePart(395,8,24,24,24,0,1)",
        "score_nbr.png drawImagePart(228,166,26,20,0,0,1)",
        "score_nbr.png drawImagePart(249,166,26,20,260,0,1)",
        // Panel 2: view chair 0.
        "track_nbr.png drawImagePart(607,20,24,24,48,0,1)",
        "score_nbr.png drawImagePart(22,445,26,20,130,0,1)",
        "score_nbr.png drawImagePart(38,445,26,20,0,0,1)",
        "score_nbr.png drawImagePart(57,445,26,20,260,0,1)",
    };
    EXPECT_EQ(Only(Draw(), {"track_nbr.png", "score_nbr.png"}), expected);
}

TEST(TrackCurveTest, TheWaveFallsClimbsToItsTopFallsAgainAndRisesBeforeTheEnd) {
    static_assert(sizeof(g_TrackCurve) == 99);
    const std::pair<int, int> landmarks[] = {{0, 8},   {3, 7},   {7, 6},   {9, 6},   {10, 7},
                                             {34, 26}, {35, 27}, {38, 27}, {39, 26}, {75, 2},
                                             {80, 2},  {81, 3},  {93, 7},  {95, 7},  {98, 6}};
    for (const auto& [nStep, nY] : landmarks)
        EXPECT_EQ(g_TrackCurve[nStep], nY) << nStep;
    EXPECT_EQ(*std::max_element(g_TrackCurve, g_TrackCurve + 99), 27);
    EXPECT_EQ(*std::min_element(g_TrackCurve, g_TrackCurve + 99), 2);
    int nSum = 0;
    for (BYTE y : g_TrackCurve)
        nSum += y;
    EXPECT_EQ(nSum, 1195);
}

// --- Flights, freezes ---

TEST_F(ViewDrawTest, FlightsMoveOnStraightLinesByTheirFrameInTheirColour) {
    view.m_pAniFlyRed->Play();
    view.m_pAniFlyBlue->Play();
    struct Case {
        Flash_Fly fly;
        const char* draw;  // null: not drawn
    };
    const Case cases[] = {
        {{ITEM_FREEZE, N, 1, 3, 0}, nullptr},  // frame 1 waits
        {{ITEM_ADD1, 4, 0, MY_VIEW_CHAIR, 0}, nullptr},
        // Landed on the local player.
        {{ITEM_SUB5, N, 30, 3, MY_VIEW_CHAIR}, "anim/FLASH_RED.png drawImagePart(580,280,"},
        // A local throw just off (580, 50) toward panel 3's (243, 425).
        {{ITEM_BOMB, N, 2, MY_VIEW_CHAIR, 1}, "anim/FLASH_blue.png drawImagePart(558,75,"},
        // Panel 2's (55, 325) to panel 1's (243, 146), half way: the y cuts
        // toward zero (-89.5 is -89).
        {{ITEM_FREEZE, N, 15, 0, 3}, "anim/FLASH_RED.png drawImagePart(149,236,"},
        // Landed on panel 3 from panel 1.
        {{ITEM_HINT, N, 30, 3, 1}, "anim/FLASH_blue.png drawImagePart(243,425,"},
    };
    Draws expected;
    for (const Case& c : cases) {
        view.m_FlyArray.Add(c.fly);
        if (c.draw != nullptr)
            expected.push_back(std::string(c.draw) + "64,64,0,0,1)");
    }
    EXPECT_EQ(Only(Draw(), {"anim/FLASH"}), expected);

    // The red effect carries the items that take progress away and the
    // freeze.
    for (BYTE byItem = 0; byItem < ITEM_KINDS; ++byItem) {
        view.m_FlyArray.RemoveAll();
        view.m_FlyArray.Add(Flash_Fly{byItem, N, 30, 3, MY_VIEW_CHAIR});
        const bool bRed = byItem <= ITEM_SUB1 || byItem == ITEM_FREEZE;
        EXPECT_EQ(Only(Draw(), {"anim/FLASH"}),
                  Draws{std::string(bRed ? "anim/FLASH_RED.png" : "anim/FLASH_blue.png") +
                        " drawImagePart(580,280,64,64,0,0,1)"})
            << int(byItem);
    }
}

TEST_F(ViewDrawTest, FreezeOverlaysCoverTheFrozenPlayersBoards) {
    struct Case {
        std::vector<WORD> frozen;
        BYTE byFreezeFrame;
        Draws overlays;
    };
    const Case cases[] = {
        {{MY_VIEW_CHAIR},
         0,
         {"anim/mengyan.png drawImagePart(464,150,336,336,0,0,1)",
          "anim/minmengyan.png drawImagePart(48,131,100,100,0,0,1)"}},
        {{MY_VIEW_CHAIR},
         1,
         {"anim/mengyan.png drawImagePart(464,150,336,336,336,0,1)",
          "anim/minmengyan.png drawImagePart(48,131,100,100,100,0,1)"}},
        // Other players always show the first frame, in view chair order.
        {{3, 0, MY_VIEW_CHAIR},
         1,
         {"anim/minmengyan.png drawImagePart(48,410,100,100,0,0,1)",
          "anim/mengyan.png drawImagePart(464,150,336,336,336,0,1)",
          "anim/minmengyan.png drawImagePart(48,131,100,100,100,0,1)",
          "anim/minmengyan.png drawImagePart(236,131,100,100,0,0,1)"}},
        {{}, 1, {}},
    };
    for (const Case& c : cases) {
        std::memset(view.m_byFrozen, 0, sizeof(view.m_byFrozen));
        for (WORD vc : c.frozen)
            view.m_byFrozen[vc] = 1;
        view.m_byFreezeFrame = c.byFreezeFrame;
        EXPECT_EQ(Only(Draw(), {"anim/mengyan", "anim/minmengyan"}), c.overlays);
    }
}

// --- Tips, mouse ---

TEST_F(ViewDrawTest, TheMessageTipShowsForItsFramesAndTheCounterStopsAt253) {
    view.ShowMessageTip(2, 3);
    ASSERT_EQ(view.m_byTipCounter, 251);
    const std::string kBox = "daojutigs.png drawImage(516,345,1)";
    const std::string kTip = RecordingFont::Line(g_MessageTips[3], 516, 353, kWhite);
    for (BYTE byAfter : {252, 253}) {
        const Draws draws = Draw();
        EXPECT_EQ(Only(draws, {"daojutigs.png", "text("}).back(), kTip);
        EXPECT_TRUE(Has(draws, kBox));
        EXPECT_EQ(view.m_byTipCounter, byAfter);
    }
    // Shown in exactly two frames.
    EXPECT_EQ(FirstOf(Draw(), "daojutigs.png"), -1);
    EXPECT_EQ(view.m_byTipCounter, 253);

    // The dialog's mark 254 and anything above stay hidden and are not
    // counted on.
    for (BYTE byCounter : {254, 255}) {
        view.m_byTipCounter = byCounter;
        EXPECT_EQ(FirstOf(Draw(), "daojutigs.png"), -1);
        EXPECT_EQ(view.m_byTipCounter, byCounter);
    }
}

TEST_F(ViewDrawTest, TheStyleStripAndTheItemTipAreBlackEvenAfterAWhiteMessageTip) {
    view.ShowMessageTip(1, 0);
    Draw();  // leaves the tip font white
    view.m_byTipItem = ITEM_SUB5;
    const Draws draws = Draw();
    const Draws expected = {
        "gexing_true.png drawImage(332,615,1)",
        Text("01/05", 370, 660, kBlack),
        // As it stands: both "%%" stay.
        Text("【-5%%】使玩家减少 5%% 的游戏进度", 500, 672, kBlack),
    };
    EXPECT_EQ(Only(draws, {"gexing_true.png", "text(", "daojutigs.png"}), expected);
}

TEST_F(ViewDrawTest, TheCursorAndTheCarriedItemFollowTheMouseInsideTheWindow) {
    struct Case {
        float x, y;
        BYTE byItem;
        bool bButtonDown;
        Draws draws;
    };
    const Case cases[] = {
        {0.0f, 300.0f, ITEM_BOMB, false, {}},
        {300.0f, 0.0f, ITEM_BOMB, true, {}},
        {300.5f, 200.25f, N, false, {"cursor.png drawImagePart(300.5,200.25,32,32,0,0,1)"}},
        {300.0f, 200.0f, N, true, {"cursor.png drawImagePart(300,200,32,32,32,0,1)"}},
        {300.0f,
         200.0f,
         ITEM_BOMB,
         false,
         {"daojuveiw.png drawImagePart(280,182,30,30,270,0,1)",
          "cursor.png drawImagePart(300,200,32,32,0,0,1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        view.m_fMouseX = c.x;
        view.m_fMouseY = c.y;
        view.m_bySelectItem = c.byItem;
        view.m_bLButtonDown = c.bButtonDown;
        const Draws draws = Draw();
        EXPECT_EQ(Only(draws, {"daojuveiw.png", "cursor.png"}), c.draws);
        if (!c.draws.empty()) {
            EXPECT_EQ(draws.back(), c.draws.back()) << "the cursor is painted last";
        }
    }
}

// --- The whole frame ---

TEST_F(ViewDrawTest, StepsPaintInTheirOrder) {
    InGame(75);
    SeatFour(USER_STATUS_PLAYING);
    Seat(2, "阿花", USER_STATUS_READY);
    SetPresent({0, 1, 2, 3});
    std::memset(view.m_ChessBroad.m_byChess, 1, sizeof(view.m_ChessBroad.m_byChess));
    view.m_pAniStart->Play();
    view.m_ScoreView.SetMeRank(1);
    view.m_ScoreView.SetVisible(true);
    view.m_pAniFlyBlue->Play();
    view.m_FlyArray.Add(Flash_Fly{ITEM_ADD2, N, 10, 3, MY_VIEW_CHAIR});
    view.m_byFrozen[0] = 1;
    view.m_byTipItem = ITEM_HINT;
    view.ShowMessageTip(50, 0);
    view.m_fMouseX = 700.0f;
    view.m_fMouseY = 500.0f;
    view.m_bySelectItem = ITEM_HINT;
    Draw();  // fetches the face

    const Draws draws = Draw();
    const std::string steps[] = {
        "back.png",
        "back_chess.png",
        "face/face_3.png",
        Text("小明", 185, 596, kWhite),
        "paimian.png",
        // The own small board comes after the big one.
        "paimian_min.png drawImagePart(26,109,",
        "anim/ani_kaishi.png",
        "score/jiesuan_shengchu.png",
        "Ready_Other.png drawImage(248,126,1)",
        "time_back.png",
        "track_nbr.png",
        "anim/FLASH_blue.png",
        "anim/minmengyan.png drawImagePart(48,410,",
        "bt_tuan_l.png",
        "gexing_true.png",
        Text("01/05", 370, 660, kBlack),
        RecordingFont::Line(g_ItemTips[ITEM_HINT], 500, 672, kBlack),
        "daojutigs.png",
        RecordingFont::Line(g_MessageTips[0], 516, 353, kWhite),
        "daojuveiw.png drawImagePart(680,482,",
        "cursor.png",
    };
    int nLast = -1;
    for (const std::string& step : steps) {
        const int nAt = FirstOf(draws, step);
        EXPECT_GT(nAt, nLast) << step;
        nLast = std::max(nLast, nAt);
    }
}

}  // namespace
