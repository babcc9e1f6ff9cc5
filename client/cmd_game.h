#pragma once
// Constants shared by the game client and the records it exchanges with the
// game server.
#include "platform/win/types.h"

// "None" in boards, item layers, bags, selections, tips and animation steps.
constexpr BYTE VALUE_NONE = 253;
// A chair field that holds no chair yet.
constexpr WORD CHAIR_NONE = 0xFFFF;
constexpr WORD GAME_PLAYERS = 4;
// The local player's view chair.
constexpr WORD MY_VIEW_CHAIR = 2;

// Item kinds.
constexpr BYTE ITEM_SUB5 = 0;
constexpr BYTE ITEM_SUB2 = 1;
constexpr BYTE ITEM_SUB1 = 2;
constexpr BYTE ITEM_ADD1 = 3;
constexpr BYTE ITEM_ADD2 = 4;
constexpr BYTE ITEM_ADD5 = 5;
constexpr BYTE ITEM_HINT = 6;
constexpr BYTE ITEM_FREEZE = 7;
constexpr BYTE ITEM_SAME_KIND = 8;
constexpr BYTE ITEM_BOMB = 9;
constexpr BYTE ITEM_KINDS = 10;

// Board geometry and kinds.
constexpr int BOARD_COLS = 8;
constexpr int BOARD_ROWS = 8;
constexpr int BOARD_CELLS = 64;
constexpr BYTE ANIMAL_KINDS = 7;
constexpr int BAG_SLOTS = 10;

// Progress track end, in points.
constexpr int PROGRESS_FULL = 5000;
// Frame of a flying item that has landed.
constexpr BYTE FLY_LAST_FRAME = 30;
