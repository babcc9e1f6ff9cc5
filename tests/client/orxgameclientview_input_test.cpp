// The play view's commands, mouse, keys and item use.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "client/orxgameclientview.h"
#include "gui/src/keyevent.h"
#include "gui/src/mouseevent.h"
#include "platform/framework/orxinputdispatcher.h"
#include "tests/client/clientview_testutil.h"

namespace {

using clienttest::BagOf;
using clienttest::ClientViewTest;
using clienttest::Fly;
using clienttest::SentMessage;

constexpr BYTE N = VALUE_NONE;
const std::vector<BYTE> kFullRange = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

class ClientViewInputTest : public ClientViewTest {
protected:
    void Hold(BYTE byItem, BYTE bySlot) {
        view.m_bySelectItem = byItem;
        view.m_bySelectSlot = bySlot;
    }
    bool HandEmpty() const { return view.m_bySelectItem == N && view.m_bySelectSlot == N; }
    void SetBagBytes(const std::vector<BYTE>& bag) {
        BYTE bytes[BAG_SLOTS];
        std::memcpy(bytes, bag.data(), BAG_SLOTS);
        view.SetBagItems(bytes);
    }
    // The local board's cell (column, row) holds a tile and input is on.
    void TileAt(int column, int row, BYTE kind) {
        view.m_ChessBroad.m_byChess[MY_VIEW_CHAIR][row * 8 + column] = kind;
        view.m_ChessBroad.SetOperateEnable(true);
    }
    static float CellX(int column) { return 392.0f + 60.0f * column + 5.0f; }
    static float CellY(int row) { return 78.0f + 60.0f * row + 5.0f; }
};

// --- Commands ---

TEST_F(ClientViewInputTest, StartAndCloseCommandsGoToTheMainWindow) {
    view.m_btStart->setVisible(true);
    view.OnCommand(BTN_START);
    EXPECT_FALSE(view.m_btStart->isVisible());
    // Under an application that is not the framework's, sounds count as off.
    EXPECT_TRUE(CGlobalUnits::GetPlayedSounds().empty());
    // Closing needs no running game.
    view.OnCommand(BTN_CLOSE);
    EXPECT_EQ(wnd.seen, (std::vector<SentMessage>{{WM_START_GAME, 0, 0}, {WM_CLOSE, 0, 0}}));

    wnd.Clear();
    SetBag({1, 2});
    for (int id : {0, 99, 102, 103, 104, 105, 106, 109, 120, 200})
        view.OnCommand(id);
    EXPECT_TRUE(wnd.seen.empty());
    EXPECT_TRUE(HandEmpty());
    EXPECT_EQ(Bag(), BagOf({1, 2}));
}

TEST_F(ClientViewInputTest, AnItemButtonTakesTheItemOfTheSlotUnderTheMouse) {
    struct Case {
        const char* name;
        float x;
        float y;
        int item;                  // of the button pressed
        std::optional<BYTE> slot;  // taken, or nothing
    };
    const Case cases[] = {
        {"slot 7", 600, 630, 7, 7},
        {"y of bag + 45 is the first row", 600, 615, 2, 2},
        {"first slot", 507, 583, 0, 0},
        {"last slot", 700, 640, 9, 9},
        {"a little left of the first column cuts toward zero", 490, 583, 0, 0},
        {"a column left of the bag", 462, 583, 0, std::nullopt},
        {"right of the bag", 1000, 630, 9, std::nullopt},
        {"the mouse over another item", 552, 583, 4, std::nullopt},
        {"the mouse outside the window", 0, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SetBagBytes(kFullRange);
        Hold(N, N);
        view.m_fMouseX = c.x;
        view.m_fMouseY = c.y;
        view.OnCommand(BTN_ITEM_FIRST + c.item);
        if (c.slot) {
            EXPECT_EQ(view.m_bySelectItem, c.item) << c.name;
            EXPECT_EQ(view.m_bySelectSlot, *c.slot) << c.name;
            std::vector<BYTE> rest = kFullRange;
            rest.erase(rest.begin() + *c.slot);
            rest.push_back(N);
            EXPECT_EQ(Bag(), rest) << c.name;
            EXPECT_FALSE(view.m_btItem[c.item][0]->isVisible()) << c.name;
        } else {
            EXPECT_TRUE(HandEmpty()) << c.name;
            EXPECT_EQ(Bag(), kFullRange) << c.name;
        }
    }
}

TEST_F(ClientViewInputTest, ASecondItemOrAFrozenPlayerTakesNothing) {
    SetBagBytes(kFullRange);
    view.m_fMouseX = 600;
    view.m_fMouseY = 630;
    Hold(3, 3);
    view.OnCommand(BTN_ITEM_FIRST + 7);
    EXPECT_EQ(view.m_bySelectItem, 3);
    EXPECT_EQ(view.m_bySelectSlot, 3);

    Hold(N, N);
    view.m_byFrozen[MY_VIEW_CHAIR] = 1;
    view.OnCommand(BTN_ITEM_FIRST + 7);
    EXPECT_TRUE(HandEmpty());
    EXPECT_EQ(Bag(), kFullRange);
}

TEST_F(ClientViewInputTest, SpaceOnAFocusedItemButtonTakesOnlyWhatLiesUnderTheMouse) {
    ORXInputDispatcher input(&m_pHge->Input_GetState(), &ORXHgeWindow::GetFrameFocusHandler());
    input.AddRoot(&ORXHgeWindow::GetTopWindow(), true);
    input.AddRoot(&view, false);
    SetBag({2, 5});
    ORXHgeButton* pButton = view.m_btItem[5][0];  // slot 1, at (552, 583)

    // A click while the hand is full picks nothing, and the button keeps the focus.
    Hold(7, 4);
    view.m_fMouseX = 560;
    view.m_fMouseY = 590;
    input.MouseButton(560, 590, ORXInputDispatcher::BUTTON_LEFT, true);
    input.MouseButton(560, 590, ORXInputDispatcher::BUTTON_LEFT, false);
    ASSERT_EQ(view.m_bySelectItem, 7);
    ASSERT_EQ(ORXHgeWindow::GetFrameFocusHandler().getFocused(), pButton);
    Hold(N, N);

    const auto space = [&] {
        input.Key(HGEK_SPACE, true);
        input.Key(HGEK_SPACE, false);
    };
    // Later, Space fires it with the mouse anywhere.
    view.m_fMouseX = 100;
    view.m_fMouseY = 100;
    space();
    EXPECT_TRUE(HandEmpty());
    view.m_fMouseX = 510;  // over slot 0, which holds item 2
    view.m_fMouseY = 590;
    space();
    EXPECT_TRUE(HandEmpty());
    EXPECT_EQ(Bag(), BagOf({2, 5}));
    view.m_fMouseX = 560;  // over its own slot: an ordinary pick
    space();
    EXPECT_EQ(view.m_bySelectItem, 5);
    EXPECT_EQ(view.m_bySelectSlot, 1);
    EXPECT_EQ(Bag(), BagOf({2}));
}

// --- Mouse ---

TEST_F(ClientViewInputTest, PressesAndReleasesOnTheViewItselfReachTheButtonHandlers) {
    struct Case {
        const char* name;
        bool onView;  // else on a child button
        int type;
        int button;
        bool lButtonDown;  // afterwards
        bool handEmptied;
    };
    const Case cases[] = {
        {"left press", true, ORXInputDispatcher::MOUSE_PRESSED, 1, true, false},
        {"left release", true, ORXInputDispatcher::MOUSE_RELEASED, 1, false, false},
        {"right press", true, ORXInputDispatcher::MOUSE_PRESSED, 2, false, true},
        {"middle press", true, ORXInputDispatcher::MOUSE_PRESSED, 3, false, false},
        {"left press on a child", false, ORXInputDispatcher::MOUSE_PRESSED, 1, false, false},
        {"right press on a child", false, ORXInputDispatcher::MOUSE_PRESSED, 2, false, false},
    };
    for (const Case& c : cases) {
        view.m_bLButtonDown = c.type == ORXInputDispatcher::MOUSE_RELEASED;
        Hold(4, 0);
        gui::Widget* pSource = c.onView ? static_cast<gui::Widget*>(&view) : view.m_btGexing[0];
        // Far from every target, so a left press keeps the item.
        gui::MouseEvent event(pSource, false, false, false, false, c.type, c.button, 950, 700, 1);
        if (c.type == ORXInputDispatcher::MOUSE_PRESSED)
            view.mousePressed(event);
        else
            view.mouseReleased(event);
        EXPECT_EQ(view.m_bLButtonDown, c.lButtonDown) << c.name;
        EXPECT_EQ(HandEmpty(), c.handEmptied) << c.name;
    }
}

TEST_F(ClientViewInputTest, ALeftPressSelectsACellAndThrowsTheItemInTheHand) {
    TileAt(1, 2, 3);
    SetPresent({2});
    Hold(4, 6);
    view.OnLButtonDown(CellX(1), CellY(2));
    EXPECT_TRUE(view.m_bLButtonDown);
    EXPECT_EQ(wnd.seen, (std::vector<SentMessage>{{WM_CHESS_CLICK, 1, 2}}));
    EXPECT_EQ(Flights(), (std::vector<Flash_Fly>{Fly(4, 6, 0, 2, 2)}));
    EXPECT_TRUE(HandEmpty());
    view.OnLButtonUp(0, 0);
    EXPECT_FALSE(view.m_bLButtonDown);
}

TEST_F(ClientViewInputTest, ItemTargetsByTheirAreasEdgesIncluded) {
    struct Case {
        const char* name;
        float x;
        float y;
        std::vector<WORD> present;
        int target;  // view chair, -1 for none
    };
    const std::vector<WORD> all = {0, 1, 2, 3};
    const Case cases[] = {
        {"own panel, bottom right corner", 175, 276, all, 2},
        {"own panel, top left corner", 15, 86, all, 2},
        {"right of the own panel", 176, 276, all, -1},
        {"left of the own panel", 14, 86, all, -1},
        {"above the own panel", 15, 85, all, -1},
        {"panel index 1", 203, 86, all, 3},
        {"panel index 1, far corner", 363, 276, all, 3},
        {"panel index 2", 15, 365, all, 0},
        {"panel index 3", 363, 555, all, 1},
        {"below panel index 3", 363, 556, all, -1},
        {"the panel of an absent player", 100, 200, {0, 1, 3}, -1},
        {"panel index 2, its player absent", 100, 400, {1, 2, 3}, -1},
        {"own board, top left", 392, 78, all, 2},
        {"own board, bottom right", 872, 558, all, 2},
        {"right of the own board", 873, 558, all, -1},
        {"left of the own board", 391, 300, all, -1},
        {"own board with nobody present", 600, 300, {}, 2},
    };
    for (const Case& c : cases) {
        view.m_FlyArray.RemoveAll();
        SetPresent(c.present);
        Hold(5, 2);
        view.OnLButtonDown(c.x, c.y);
        if (c.target < 0) {
            EXPECT_TRUE(view.m_FlyArray.IsEmpty()) << c.name;
            EXPECT_EQ(view.m_bySelectItem, 5) << c.name;  // kept in the hand
        } else {
            EXPECT_EQ(Flights(), (std::vector<Flash_Fly>{Fly(5, 2, 0, 2, BYTE(c.target))}))
                << c.name;
            EXPECT_TRUE(HandEmpty()) << c.name;
        }
    }

    // Anything of 10 or more in the hand counts as none.
    view.m_FlyArray.RemoveAll();
    Hold(10, 2);
    view.OnLButtonDown(600, 300);
    EXPECT_TRUE(view.m_FlyArray.IsEmpty());
}

TEST_F(ClientViewInputTest, ThrowsAndRightPressesLeaveInputOffWhileAResultIsAwaited) {
    // Every animation idle, input off: the dialog waits for the server.
    CChessBroad& board = view.m_ChessBroad;
    ASSERT_EQ(board.m_bySwapStep, N);
    ASSERT_EQ(board.m_byFallStep[MY_VIEW_CHAIR], N);
    ASSERT_EQ(board.m_byEraseStep, N);
    SetPresent({0, 1, 2, 3});
    SetBag({1});
    Hold(4, 1);
    view.OnLButtonDown(100, 400);  // at panel index 2
    EXPECT_EQ(view.m_FlyArray.GetCount(), 1);
    Hold(5, 1);
    view.OnLButtonDown(600, 300);  // at the own board
    EXPECT_EQ(view.m_FlyArray.GetCount(), 2);
    Hold(6, 1);
    view.OnRButtonDown(0, 0);
    EXPECT_EQ(Bag(), BagOf({1, 6}));
    LogicWithKey('3');
    EXPECT_EQ(view.m_FlyArray.GetCount(), 3);
    EXPECT_FALSE(board.IsOperateEnable());
}

TEST_F(ClientViewInputTest, ARightPressPutsTheItemBackOrDropsIt) {
    struct Case {
        const char* name;
        std::vector<BYTE> bag;
        BYTE item;
        BYTE slot;
        std::vector<BYTE> after;
    };
    const Case cases[] = {
        {"back at its slot", BagOf({0, 1, 2}), 3, 1, BagOf({0, 3, 1, 2})},
        {"a full bag refuses it",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         4,
         0,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"three copies refuse a fourth", BagOf({8, 8, 8}), 8, 0, BagOf({8, 8, 8})},
        {"an empty hand does nothing", BagOf({2}), N, N, BagOf({2})},
    };
    for (const Case& c : cases) {
        SetBagBytes(c.bag);
        Hold(c.item, c.slot);
        view.OnRButtonDown(0, 0);
        view.OnRButtonUp(0, 0);
        EXPECT_EQ(Bag(), c.after) << c.name;
        EXPECT_TRUE(HandEmpty()) << c.name;
    }
    SetBag({0, 1, 2});
    Hold(3, 1);
    view.OnRButtonDown(0, 0);
    EXPECT_TRUE(view.m_btItem[3][0]->isVisible());
    EXPECT_EQ(view.m_btItem[3][0]->getX(), 552);
}

TEST_F(ClientViewInputTest, DraggingWithTheButtonHeldSelectsCellsUntilItIsReleased) {
    TileAt(0, 0, 1);
    TileAt(1, 0, 2);
    TileAt(1, 1, 3);
    MouseAt(CellX(0), CellY(0));
    view.logic();
    view.OnLButtonDown(CellX(0), CellY(0));
    for (auto [c, r] : {std::pair{1, 0}, std::pair{1, 1}}) {
        MouseAt(CellX(c) + 1, CellY(r));
        view.logic();
    }
    view.OnLButtonUp(CellX(1), CellY(1));
    MouseAt(CellX(0), CellY(0));
    view.logic();
    EXPECT_EQ(wnd.seen,
              (std::vector<SentMessage>{
                  {WM_CHESS_CLICK, 0, 0}, {WM_CHESS_CLICK, 1, 0}, {WM_CHESS_CLICK, 1, 1}}));
}

TEST_F(ClientViewInputTest, TheItemTipNamesTheHoveredCarriedOrNextItem) {
    struct Case {
        const char* name;
        std::vector<BYTE> bag;
        BYTE hand;
        float x;
        float y;
        BYTE tipBefore;
        BYTE tip;
    };
    const Case cases[] = {
        {"the carried item", BagOf({8, 1}), 6, 560, 590, N, 6},
        {"outside the bag: the first item", BagOf({8, 1}), N, 300, 300, N, 8},
        {"outside with an empty bag", BagOf({}), N, 300, 300, 4, N},
        {"the bag's left edge is outside", BagOf({8, 1}), N, 507, 590, N, 8},
        {"its right edge is outside", BagOf({8, 1}), N, 720, 590, N, 8},
        {"just inside its right edge", BagOf({8, 1}), N, 719, 590, 8, N},
        {"its bottom edge is outside", BagOf({8, 1}), N, 560, 660, N, 8},
        {"just inside its bottom edge", BagOf({8, 1}), N, 560, 659, 8, N},
        {"over a button", BagOf({8, 1}), N, 560, 590, N, 1},
        {"over a second-row button", BagOf({0, 1, 2, 3, 4, 5}), N, 510, 630, N, 5},
        {"between buttons", BagOf({8, 1}), N, 545, 590, 8, N},
        {"in the bag with no button shown", BagOf({}), N, 560, 590, 4, 4},
    };
    for (const Case& c : cases) {
        SetBagBytes(c.bag);
        Hold(c.hand, c.hand == N ? N : 0);
        view.m_byTipItem = c.tipBefore;
        MouseAt(c.x, c.y);
        view.OnMouseMove(c.x, c.y);
        EXPECT_EQ(view.m_byTipItem, c.tip) << c.name;
    }
}

TEST_F(ClientViewInputTest, AFrozenPlayerOnlyFlipsTheFreezeOverlay) {
    TileAt(2, 2, 5);
    SetPresent({0, 1, 2, 3});
    SetBag({4});
    view.m_byFrozen[MY_VIEW_CHAIR] = 1;
    Hold(3, 1);
    view.m_byFreezeFrame = 0;
    view.OnLButtonDown(CellX(2), CellY(2));
    EXPECT_EQ(view.m_byFreezeFrame, 1);
    EXPECT_TRUE(view.m_bLButtonDown);
    view.OnLButtonUp(0, 0);
    view.OnLButtonDown(100, 200);  // on the own panel
    EXPECT_EQ(view.m_byFreezeFrame, 0);
    view.m_byFreezeFrame = 7;
    view.OnLButtonDown(100, 200);
    EXPECT_EQ(view.m_byFreezeFrame, 0);
    EXPECT_TRUE(wnd.seen.empty());
    EXPECT_TRUE(view.m_FlyArray.IsEmpty());
    EXPECT_EQ(view.m_bySelectItem, 3);

    Hold(N, N);
    view.OnKeyUp('1');
    EXPECT_TRUE(view.m_FlyArray.IsEmpty());
    EXPECT_EQ(Bag(), BagOf({4}));
}

// --- Keys ---

TEST_F(ClientViewInputTest, NumberKeysThrowTheFirstItemAtAPanel) {
    struct Case {
        const char* name;
        int key;
        std::vector<WORD> present;
        BYTE hand;
        std::vector<BYTE> bag;
        int target;  // view chair, -1 for no throw
    };
    const std::vector<WORD> all = {0, 1, 2, 3};
    const Case cases[] = {
        {"1 at the local player", '1', all, N, BagOf({6, 2}), 2},
        {"2 at panel index 1", '2', all, N, BagOf({6, 2}), 3},
        {"3 at panel index 2", '3', all, N, BagOf({6, 2}), 0},
        {"4 at panel index 3", '4', all, N, BagOf({6, 2}), 1},
        {"pad 1", 97, all, N, BagOf({6, 2}), 2},
        {"pad 4", 100, all, N, BagOf({6, 2}), 1},
        {"3 with view chair 0 absent", '3', {1, 2, 3}, N, BagOf({6, 2}), -1},
        {"an item in the hand", '1', all, 5, BagOf({6, 2}), -1},
        {"an empty bag", '1', all, N, BagOf({}), -1},
        {"0", '0', all, N, BagOf({6, 2}), -1},
        {"5", '5', all, N, BagOf({6, 2}), -1},
        {"pad 0", 96, all, N, BagOf({6, 2}), -1},
        {"pad 5", 101, all, N, BagOf({6, 2}), -1},
    };
    for (const Case& c : cases) {
        view.m_FlyArray.RemoveAll();
        SetBagBytes(c.bag);
        SetPresent(c.present);
        Hold(c.hand, c.hand == N ? N : 0);
        view.OnKeyDown(c.key);  // does nothing
        EXPECT_TRUE(view.m_FlyArray.IsEmpty()) << c.name;
        view.OnKeyUp(c.key);
        if (c.target < 0) {
            EXPECT_TRUE(view.m_FlyArray.IsEmpty()) << c.name;
            EXPECT_EQ(Bag(), c.bag) << c.name;
        } else {
            // The record names bag slot 0.
            EXPECT_EQ(Flights(), (std::vector<Flash_Fly>{Fly(6, 0, 0, 2, BYTE(c.target))}))
                << c.name;
            EXPECT_EQ(Bag(), BagOf({2})) << c.name;
            EXPECT_EQ(view.m_btItem[2][0]->getX(), 507) << c.name;
        }
    }
}

TEST_F(ClientViewInputTest, APolledNumberKeyThrowsOnce) {
    SetPresent({0, 1, 2, 3});
    SetBag({6, 2, 9});
    LogicWithKey('2');
    EXPECT_EQ(Flights(), (std::vector<Flash_Fly>{Fly(6, 0, 0, 2, 3)}));
    view.logic();  // the key is not polled again
    EXPECT_EQ(Bag(), BagOf({2, 9}));

    // Toolkit key events carry the code in their type.
    gui::KeyEvent event(&view, false, false, false, false, '4', false, gui::Key('4'));
    view.OnKeyPressEvent(event);
    EXPECT_EQ(Bag(), BagOf({2, 9}));
    view.OnKeyReleaseEvent(event);
    EXPECT_EQ(Bag(), BagOf({9}));
}

}  // namespace
