// The framework frees the buttons, animations, images and fonts that the game
// makes during an application run and never deletes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/gameframeapp.h"
#include "platform/framework/gameframedlg.h"
#include "platform/framework/ianimationsink.h"
#include "platform/framework/orxgameframeview.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/orxhgewindow.h"
#include "platform/framework/orxresource.h"
#include "platform/win/programclock.h"
#include "tests/gui/recordinggraphics.h"
#include "tests/platform/framework/testframe.h"

namespace {

using Log = std::vector<std::string>;

// Each notes its name in the log when it goes.
class NotedImage : public ORXHgeImage {
public:
    NotedImage(Log& log, std::string name) : ORXHgeImage("", true), m_log(log), m_name(name) {}
    ~NotedImage() override { m_log.push_back(m_name); }

private:
    Log& m_log;
    std::string m_name;
};

class NotedFont : public ORXHgeFont {
public:
    NotedFont(Log& log, std::string name) : ORXHgeFont("", 12, 0, 0, 0), m_log(log), m_name(name) {}
    ~NotedFont() override { m_log.push_back(m_name); }

private:
    Log& m_log;
    std::string m_name;
};

class NotedButton : public ORXHgeButton {
public:
    NotedButton(Log& log, std::string name, gui::Container* pParent)
        : ORXHgeButton(pParent, 7, "", 0, 0, true), m_log(log), m_name(name) {}
    ~NotedButton() override { m_log.push_back(m_name); }

private:
    Log& m_log;
    std::string m_name;
};

// Notes, too, whether the widget it was made on still lived when it went.
class NotedAnimation : public ORXHgeAnimation {
public:
    NotedAnimation(Log& log, std::string name, gui::Widget* pOwner)
        : ORXHgeAnimation(pOwner, "", 3, 3, 1, 0, 0, 10.0f, true), m_log(log), m_name(name) {}
    ~NotedAnimation() override {
        const bool bOwner = GetOwner() != nullptr && gui::Widget::widgetExists(GetOwner());
        m_log.push_back(m_name + (bOwner ? " (owner alive)" : ""));
    }

private:
    Log& m_log;
    std::string m_name;
};

TEST(ResourceTest, ARunDeletesWhatItMadeWidgetsFirstAndNewestFirst) {
    Log log;
    ORXHgeWindow window;
    const unsigned uRun = ORXResource::BeginRun();
    new NotedImage(log, "image 1");
    new NotedAnimation(log, "animation", nullptr);
    auto* pButton1 = new NotedButton(log, "button 1", &window);
    new NotedFont(log, "font");
    new NotedImage(log, "image 2");
    auto* pButton2 = new NotedButton(log, "button 2", &window);
    // The images inside the buttons and the animation are theirs.
    EXPECT_EQ(ORXResource::CountOfRun(uRun), 6u);
    EXPECT_EQ(pButton1->GetRun(), uRun);

    ORXResource::EndRun(uRun);
    EXPECT_EQ(log, (Log{"button 2", "button 1", "animation", "image 2", "font", "image 1"}));
    EXPECT_EQ(ORXResource::CountOfRun(uRun), 0u);
    EXPECT_FALSE(gui::Widget::widgetExists(pButton1));
    EXPECT_FALSE(gui::Widget::widgetExists(pButton2));
    // The window let go of them: drawing it touches no freed button.
    guitest::RecordingGraphics g;
    window.DrawAsRoot(&g);
}

TEST(ResourceTest, WhatARunDidNotMakeOnTheHeapOrDoesNotOwnIsLeftAlone) {
    Log log;
    auto* pBefore = new NotedImage(log, "made before the run");
    const unsigned uOuter = ORXResource::BeginRun();
    NotedImage onStack(log, "on the stack");
    auto* pAdopted = new NotedFont(log, "adopted");
    ORXResource::Adopt(pAdopted);
    auto* pFreed = new NotedImage(log, "freed by its maker");
    delete pFreed;
    const unsigned uInner = ORXResource::BeginRun();
    new NotedImage(log, "of the inner run");
    EXPECT_EQ(ORXResource::CountOfRun(uOuter), 0u);
    EXPECT_EQ(ORXResource::CountOfRun(uInner), 1u);
    EXPECT_EQ(pBefore->GetRun(), 0u);
    EXPECT_EQ(onStack.GetRun(), 0u);

    ORXResource::EndRun(uOuter);
    EXPECT_EQ(log, (Log{"freed by its maker"}));
    ORXResource::EndRun(uInner);
    EXPECT_EQ(log, (Log{"freed by its maker", "of the inner run"}));
    delete pAdopted;
    delete pBefore;
    // Made after both runs ended: nobody's.
    auto* pAfter = new NotedImage(log, "after");
    EXPECT_EQ(pAfter->GetRun(), 0u);
    delete pAfter;
}

// A game view that makes its resources once and never deletes them.
class MakingView : public CORXGameFrameView, public IAnimationSink {
public:
    explicit MakingView(Log& log) : m_log(log) {}
    void InitResource() override {
        m_pButton = new NotedButton(m_log, "button", this);
        m_pAnimation = new NotedAnimation(m_log, "animation", this);
        m_pAnimation->SetAniSink(this);
        m_pAnimation->SetMode(ORXHgeAnimation::MODE_LOOP);
        m_pAnimation->Play();
        new NotedImage(m_log, "image");
        new NotedFont(m_log, "font");
    }
    void OnAnimationEvent(ORXHgeAnimation*, int) override { ++nEvents; }
    void OnAnimationEnd(ORXHgeAnimation*) override {}

    NotedButton* m_pButton = nullptr;
    NotedAnimation* m_pAnimation = nullptr;
    int nEvents = 0;

private:
    Log& m_log;
};

class MakingDialog : public CGameFrameDlg {
public:
    explicit MakingDialog(Log& log) : CGameFrameDlg(&m_Placeholder), m_View(log) {
        SetOrxGameView(&m_View);
    }
    bool InitClientFrame() override { return true; }
    bool OnGameTimer(WORD, UINT, UINT) override { return true; }
    bool OnGameMessage(WORD, const void*, WORD) override { return true; }
    bool OnSceneMessage(BYTE, bool, const void*, WORD) override { return true; }
    MakingView& View() { return m_View; }

private:
    testframe::PlaceholderView m_Placeholder;
    MakingView m_View;
};

class MakingApp : public CGameFrameApp {
public:
    CGameFrameDlg* CreateGameDlg() override {
        m_pDialog = new MakingDialog(log);
        return m_pDialog;
    }
    Log log;
    MakingDialog* m_pDialog = nullptr;
};

TEST(ResourceTest, ExitInstanceFreesTheViewsResourcesWhileTheViewLivesAndASecondRunIsClean) {
    win::ProgramClock::Reset();
    MakingApp app;
    ASSERT_TRUE(app.InitInstance());
    const unsigned uRun = app.GetResourceRun();
    ASSERT_NE(uRun, 0u);
    EXPECT_EQ(ORXResource::CountOfRun(uRun), 4u);
    app.RunFrames(10, 50);
    EXPECT_GT(app.m_pDialog->View().nEvents, 0);
    app.ExitInstance();
    EXPECT_EQ(app.log, (Log{"animation (owner alive)", "button", "font", "image"}));
    EXPECT_EQ(app.GetResourceRun(), 0u);
    EXPECT_EQ(app.GetGameFrameDlg(), nullptr);

    // The first run's looping animation is gone with its sink.
    app.log.clear();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_NE(app.GetResourceRun(), uRun);
    app.RunFrames(10, 50);
    EXPECT_GT(app.m_pDialog->View().nEvents, 0);
    app.ExitInstance();
    EXPECT_EQ(app.log.size(), 4u);
}

}  // namespace
