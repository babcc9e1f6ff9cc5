#include "gui/src/imageloader.h"

namespace gui {

ImageLoader::~ImageLoader() = default;

}  // namespace gui
