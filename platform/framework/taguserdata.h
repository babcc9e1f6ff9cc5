#pragma once
// The framework's record of one seated user.
#include "platform/win/types.h"

// Seats at a table.
constexpr WORD FRAME_CHAIRS = 4;
// A chair or view chair that is none.
constexpr WORD INVALID_CHAIR = 0xFFFF;

// User states.
constexpr BYTE USER_STATUS_NULL = 0;
constexpr BYTE USER_STATUS_FREE = 1;
constexpr BYTE USER_STATUS_SIT = 2;
constexpr BYTE USER_STATUS_READY = 3;
constexpr BYTE USER_STATUS_LOOKON = 4;
constexpr BYTE USER_STATUS_PLAYING = 5;
constexpr BYTE USER_STATUS_OFFLINE = 6;

struct tagUserData {
    DWORD dwUserID = 0;
    DWORD dwFaceID = 0;
    char szName[32] = {};  // GBK, zero-terminated
    DWORD dwLevel = 0;     // drawn as "LV:%d"
    WORD wChairID = INVALID_CHAIR;
    BYTE byUserStatus = USER_STATUS_NULL;
    std::int32_t lScore = 0;
};
