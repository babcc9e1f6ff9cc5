#pragma once
// The table's chat panel. The framework creates it through the dialog's
// factory and owns it; the newest panel is the one GetInstance answers.
class CChatWiew {
public:
    CChatWiew();
    CChatWiew(const CChatWiew&) = delete;
    CChatWiew& operator=(const CChatWiew&) = delete;
    virtual ~CChatWiew();

    static CChatWiew* GetInstance();

    // Called by the framework once after the factory made the panel.
    virtual void InitResource() {}

    void SetChatUseAble(bool bUseAble) { m_bChatUseAble = bUseAble; }
    bool IsChatUseAble() const { return m_bChatUseAble; }

private:
    bool m_bChatUseAble = false;
};
