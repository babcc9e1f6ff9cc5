#include "client/orxgameclientview.h"

// The table's drawing; filled in with the drawing work.
void CORXGameClientView::draw(gui::Graphics*) {}
