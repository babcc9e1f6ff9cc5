#pragma once

#include <string>

namespace gui {

class Image;

// Creates images from files; the host implements it.
class ImageLoader {
public:
    virtual ~ImageLoader();

    virtual Image* load(const std::string& filename, bool convert) = 0;
};

}  // namespace gui
