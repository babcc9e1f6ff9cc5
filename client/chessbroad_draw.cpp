#include "client/chessbroad.h"

// Drawing of the boards; filled in with the drawing work.
void CChessBroad::Draw(gui::Graphics*) {}

void CChessBroad::DrawPlayerBoard(gui::Graphics*, BYTE) {}

void CChessBroad::DrawFallTiles(gui::Graphics*, BYTE) {}
