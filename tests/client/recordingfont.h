#pragma once
// A font that writes each text it draws into the recording, with its
// position and colour, so texts and images show up in one sequence: in the
// graphics' calls, and, when asked, in an image-recording graphics' draws.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/framework/orxhgefont.h"
#include "platform/win/gbk.h"
#include "tests/client/imagerecordinggraphics.h"
#include "tests/gui/recordinggraphics.h"

namespace clienttest {

class RecordingFont : public ORXHgeFont {
public:
    explicit RecordingFont(int nSize, bool bIntoDraws = false)
        : ORXHgeFont(win::GbkText("宋体"), nSize, 0, 0, 0), m_bIntoDraws(bIntoDraws) {}

    // "text(<GBK bytes>,x,y,r,g,b)".
    static std::string Line(const std::string& text, int x, int y, const gui::Color& c) {
        std::ostringstream out;
        out << "text(" << text << "," << x << "," << y << "," << c.r << "," << c.g << "," << c.b
            << ")";
        return out.str();
    }

    void drawString(gui::Graphics* pGraphics, const std::string& text, int x, int y) override {
        auto* pRecording = dynamic_cast<guitest::RecordingGraphics*>(pGraphics);
        ASSERT_NE(pRecording, nullptr);
        const std::string line = Line(text, x, y, GetColor());
        pRecording->note(line);
        auto* pImages = dynamic_cast<ImageRecordingGraphics*>(pGraphics);
        if (m_bIntoDraws && pImages != nullptr)
            pImages->draws.push_back(line);
    }

private:
    bool m_bIntoDraws;
};

}  // namespace clienttest
