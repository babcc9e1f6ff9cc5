/*
 * Routes the toolkit's image loading to the framework: after Install registers the one static
 * loader, each load creates a new ORXHgeImage.
 */
#include "platform/framework/orximageloader.h"

#include "gui/src/image.h"
#include "platform/framework/orxhgeimage.h"

gui::Image* ORXImageLoader::load(const std::string& filename, bool convert) {
    return new ORXHgeImage(filename.c_str(), convert);
}

ORXImageLoader* ORXImageLoader::GetInstance() {
    static ORXImageLoader loader;
    return &loader;
}

void ORXImageLoader::Install() {
    gui::Image::setImageLoader(GetInstance());
}
