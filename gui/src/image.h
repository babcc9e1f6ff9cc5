#pragma once

#include <string>

#include "gui/src/color.h"

namespace gui {

class ImageLoader;

// An image as the toolkit sees it: size, pixel access, release and the
// conversion into the form the back-end draws. Images are loaded through
// the loader set with setImageLoader.
class Image {
public:
    Image();
    virtual ~Image();

    virtual void free() = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    virtual Color getPixel(int x, int y) = 0;
    virtual void putPixel(int x, int y, const Color& color) = 0;
    virtual void convertToDisplayFormat() = 0;

    // Loads through the image loader; throws when none is set.
    static Image* load(const std::string& filename, bool convertToDisplayFormat = true);
    static void setImageLoader(ImageLoader* imageLoader);
    static ImageLoader* getImageLoader();

protected:
    static ImageLoader* imageLoader;
};

}  // namespace gui
