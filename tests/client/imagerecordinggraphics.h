#pragma once
// A recording graphics that also notes which image each image call draws,
// named by the file the framework image was loaded from, with the exact
// (unrounded) positions the caller passed.
#include <sstream>
#include <string>
#include <vector>

#include "platform/framework/orxhgeimage.h"
#include "tests/gui/recordinggraphics.h"

namespace clienttest {

class ImageRecordingGraphics : public guitest::RecordingGraphics {
public:
    // "<image> <call>" per image call, in order; <image> is the path below
    // "Kivora/Images/", the whole path for another file, "?" for an image
    // that is not the framework's and "null" for none.
    std::vector<std::string> draws;

    static std::string NameOf(const gui::Image* pImage) {
        if (pImage == nullptr)
            return "null";
        const auto* pOrx = dynamic_cast<const ORXHgeImage*>(pImage);
        if (pOrx == nullptr)
            return "?";
        const std::string& strPath = pOrx->GetPath();
        const std::string strFolder = "Kivora/Images/";
        return strPath.rfind(strFolder, 0) == 0 ? strPath.substr(strFolder.size()) : strPath;
    }

    void clearAll() {
        clearCalls();
        draws.clear();
    }

    // The calls that drew the named image, in order, without the name.
    std::vector<std::string> callsOf(const std::string& strName) const {
        std::vector<std::string> out;
        const std::string strPrefix = strName + " ";
        for (const std::string& s : draws) {
            if (s.rfind(strPrefix, 0) == 0)
                out.push_back(s.substr(strPrefix.size()));
        }
        return out;
    }

    void drawImage(const gui::Image* pImage, int x, int y, bool bFlag) override {
        RecordingGraphics::drawImage(pImage, x, y, bFlag);
        std::ostringstream out;
        out << NameOf(pImage) << " drawImage(" << x << "," << y << "," << bFlag << ")";
        draws.push_back(out.str());
    }

    void drawImagePart(const gui::Image* pImage, float x, float y, int width, int height, int srcX,
                       int srcY, bool bFlag) override {
        RecordingGraphics::drawImagePart(pImage, x, y, width, height, srcX, srcY, bFlag);
        std::ostringstream out;
        out << NameOf(pImage) << " drawImagePart(" << x << "," << y << "," << width << "," << height
            << "," << srcX << "," << srcY << "," << bFlag << ")";
        draws.push_back(out.str());
    }

    void drawImageEx(const gui::Image* pImage, int x, int y, float angle, float scaleX,
                     float scaleY) override {
        RecordingGraphics::drawImageEx(pImage, x, y, angle, scaleX, scaleY);
        std::ostringstream out;
        out << NameOf(pImage) << " drawImageEx(" << x << "," << y << "," << scaleX << "," << scaleY
            << ")";
        draws.push_back(out.str());
    }
};

}  // namespace clienttest
