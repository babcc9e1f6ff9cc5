#pragma once
// A play view that belongs to a framework dialog, so that it reads the
// users seated there: the local player sits on chair kMeChair, and chair c
// is at view chair (c + 1) mod 4 (chair 2 at panel 1, chair 3 at panel 2,
// chair 0 at panel 3).
#include <string>

#include "platform/framework/taguserdata.h"
#include "platform/win/gbk.h"
#include "tests/client/clientview_testutil.h"
#include "tests/platform/framework/testframe.h"

namespace clienttest {

class SeatedViewTest : public ClientViewTest {
protected:
    static constexpr WORD kMeChair = 1;

    void SetUp() override {
        ClientViewTest::SetUp();
        wnd.SetOrxGameView(&view);
        wnd.GetChannel().PostMeChair(kMeChair, false);
        wnd.DeliverChannel();
    }

    void TearDown() override {
        // The framework keeps the face images.
        view.m_pMeFaceImg = nullptr;
        ClientViewTest::TearDown();
    }

    // Face 3, level 7; the name is given in UTF-8.
    static tagUserData User(WORD wChair, const char* pszUtf8Name, BYTE byStatus = USER_STATUS_SIT) {
        tagUserData user =
            testframe::User(wChair, win::Utf8ToGbk(pszUtf8Name).c_str(), 0, byStatus);
        user.dwFaceID = 3;
        user.dwLevel = 7;
        return user;
    }

    void Seat(const tagUserData& user) {
        wnd.GetChannel().PostUserEnter(user);
        wnd.DeliverChannel();
    }
    void Seat(WORD wChair, const char* pszUtf8Name, BYTE byStatus = USER_STATUS_SIT) {
        Seat(User(wChair, pszUtf8Name, byStatus));
    }
    void SeatFour(BYTE byStatus) {
        Seat(kMeChair, "小明", byStatus);
        Seat(2, "阿花", byStatus);
        Seat(3, "老王", byStatus);
        Seat(0, "大力", byStatus);
    }
};

}  // namespace clienttest
