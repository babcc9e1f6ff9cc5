#pragma once
// The game's fixed texts, GBK bytes as drawn and played. They are built
// before main and never written; readers guarantee the index.
#include <string>

#include "platform/win/cstring.h"

// Title of each level, by level - 1 (levels 1 to 20).
extern const CString g_LevelTitles[20];
// Tip of each item, by item kind 0 to 9. Drawn as they stand, never used as
// formats: "%%" shows as two percent signs.
extern const std::string g_ItemTips[10];
// Message tips over the board, by tip number; the leading blanks centre them.
extern const std::string g_MessageTips[5];
// Sound file of each animal kind, inside "Kivora//Sounds//anim//".
extern const std::string g_AnimalSounds[7];
