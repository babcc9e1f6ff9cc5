#pragma once
// A rectangle of a texture, drawn into the engine's frame at a position.
// The sprite holds its own engine reference. Coordinates of the rectangle
// are texture pixels; the hot spot is the point of the sprite placed at the
// drawing position (0, 0 by default: the top-left corner).
#include <cstdint>

#include "platform/hge/hge.h"

class hgeSprite {
public:
    hgeSprite(HTEXTURE tex, float x, float y, float w, float h);
    hgeSprite(const hgeSprite& other);
    hgeSprite& operator=(const hgeSprite& other);
    ~hgeSprite();

    void Render(float x, float y);
    // Rotation is accepted but not drawn by the software frame. A vscale of
    // 0 takes hscale.
    void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
    // Stretches the rectangle to the corners (x1, y1) and (x2, y2).
    void RenderStretch(float x1, float y1, float x2, float y2);

    void SetTexture(HTEXTURE tex) { texture = tex; }
    HTEXTURE GetTexture() const { return texture; }
    void SetTextureRect(float x, float y, float w, float h);
    void GetTextureRect(float* x, float* y, float* w, float* h) const;
    // Every pixel is multiplied with this ARGB colour (0xFFFFFFFF: unchanged).
    void SetColor(std::uint32_t col) { color = col; }
    std::uint32_t GetColor() const { return color; }
    void SetHotSpot(float x, float y);
    void GetHotSpot(float* x, float* y) const;
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

private:
    HGE* hge;
    HTEXTURE texture;
    float texX, texY, width, height;
    float hotX = 0.0f;
    float hotY = 0.0f;
    std::uint32_t color = 0xFFFFFFFF;
};
