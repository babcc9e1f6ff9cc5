#include "client/chessbroad.h"

// Resources and drawing of the boards; filled in with the drawing work.
void CChessBroad::InitResource() {}

void CChessBroad::Draw(gui::Graphics*) {}

void CChessBroad::DrawPlayerBoard(gui::Graphics*, BYTE) {}

void CChessBroad::DrawFallTiles(gui::Graphics*, BYTE) {}
