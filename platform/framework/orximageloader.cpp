#include "platform/framework/orximageloader.h"

#include "gui/src/image.h"
#include "platform/framework/orxhgeimage.h"

gui::Image* ORXImageLoader::load(const std::string& filename, bool convert) {
    // The toolkit's caller owns what it loads.
    auto* pImage = new ORXHgeImage(filename.c_str(), convert);
    ORXResource::Adopt(pImage);
    return pImage;
}

ORXImageLoader* ORXImageLoader::GetInstance() {
    static ORXImageLoader loader;
    return &loader;
}

void ORXImageLoader::Install() {
    gui::Image::setImageLoader(GetInstance());
}
