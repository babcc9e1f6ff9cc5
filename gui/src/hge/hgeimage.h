#pragma once

#include "gui/src/image.h"
#include "platform/hge/hge.h"
#include "platform/hge/hgesprite.h"

namespace gui {

// An image over an engine texture. Pixels are reached by locking the
// texture; the conversion turns the colour key magenta into transparency
// and makes one sprite covering the image.
//
// The engine may keep the image in a larger texture (padded to powers of
// two): rows of the locked texture are as long as the texture's own width,
// so a pixel (x, y) of the image is element x + y * Texture_GetWidth(texture,
// false), and the colour-key pass visits the image's pixels row by row.
class HGEImage : public Image {
public:
    // The texture is owned only when autoFree is set (or after free()).
    HGEImage(HTEXTURE texture, bool autoFree);
    ~HGEImage() override;

    void free() override;
    int getWidth() const override;
    int getHeight() const override;
    // A position outside the image reads as transparent black.
    Color getPixel(int x, int y) override;
    // A position outside the image is ignored.
    void putPixel(int x, int y, const Color& color) override;
    void convertToDisplayFormat() override;

    // Null before convertToDisplayFormat.
    virtual hgeSprite* getSprite() const;

protected:
    HGE* hge;
    bool autoFree;
    hgeSprite* sprite;
    HTEXTURE texture;
};

}  // namespace gui
