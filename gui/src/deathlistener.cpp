/*
 * Supplies the virtual destructor that lets implementations be deleted through the interface.
 */
#include "gui/src/deathlistener.h"

namespace gui {

DeathListener::~DeathListener() = default;

}  // namespace gui
