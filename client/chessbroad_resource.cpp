#include "client/chessbroad.h"

// The board sheets and animations; filled in with the play view's resources.
void CChessBroad::InitResource() {}
