#pragma once
// The framework's image factory: gui::Image::load gives ORXHgeImages.
#include <string>

#include "gui/src/imageloader.h"

class ORXImageLoader : public gui::ImageLoader {
public:
    // The convert flag is the ORXHgeImage flag (colour key and sprite). A
    // file that cannot be loaded gives an empty image, never null. The caller
    // owns the image.
    gui::Image* load(const std::string& filename, bool convert) override;

    // Makes one loader, living until exit, the toolkit's image loader.
    // Called at framework start; calling it again changes nothing.
    static void Install();
    static ORXImageLoader* GetInstance();
};
