#include "gui/src/graphics.h"

namespace gui {

Graphics::~Graphics() = default;

}  // namespace gui
