/*
 * Routes image loading through one static loader shared by the whole toolkit. setImageLoader must
 * run before load, which otherwise throws; the loader is stored and not deleted here.
 */
#include "gui/src/image.h"

#include "gui/src/exception.h"
#include "gui/src/imageloader.h"

namespace gui {

ImageLoader* Image::imageLoader = nullptr;

Image::Image() = default;

Image::~Image() = default;

Image* Image::load(const std::string& filename, bool convertToDisplayFormat) {
    if (imageLoader == nullptr) {
        GUI_THROW("gui::Image::load", "Trying to load an image but no image loader is set.");
    }
    return imageLoader->load(filename, convertToDisplayFormat);
}

void Image::setImageLoader(ImageLoader* loader) {
    imageLoader = loader;
}

ImageLoader* Image::getImageLoader() {
    return imageLoader;
}

}  // namespace gui
