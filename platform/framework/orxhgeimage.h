#pragma once
// An image of the framework: an engine texture loaded from a file, with
// every image operation of gui::HGEImage.
//
// The flag: true turns the colour key magenta into transparency and makes
// the image's sprite (convertToDisplayFormat); false keeps the pixels as
// they were loaded. Either way the image can be drawn. The conversion waits
// for the image's first use (its texture, pixels or sprite), so that the
// engine decodes an image when it is needed, not at the loading.
//
// A file that cannot be found or decoded gives an empty image: width and
// height 0, no texture, and drawing it draws nothing.
//
// Made with new during a run of the application, the image is the
// framework's to delete at exit (ORXResource).
#include <string>

#include "gui/src/hge/hgeimage.h"
#include "platform/framework/orxresource.h"

class ORXHgeImage : public gui::HGEImage, public ORXResource {
public:
    ORXHgeImage(const char* pszPath, bool bFlag);
    ORXHgeImage(const ORXHgeImage&) = delete;
    ORXHgeImage& operator=(const ORXHgeImage&) = delete;
    ~ORXHgeImage() override;

    // 0 for an empty image.
    HTEXTURE GetTexture() const {
        Ready();
        return texture;
    }
    bool IsEmpty() const { return texture == 0; }
    const std::string& GetPath() const { return m_strPath; }

    void free() override;
    gui::Color getPixel(int x, int y) override;
    void putPixel(int x, int y, const gui::Color& color) override;
    void convertToDisplayFormat() override;
    hgeSprite* getSprite() const override;

private:
    // Carries out the conversion the flag asked for, if it still waits.
    void Ready() const;

    std::string m_strPath;
    mutable bool m_bConvertWaits = false;
};
