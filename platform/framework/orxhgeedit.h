#pragma once
// A one-line text input of GBK text, drawn with a font.
//
// Text arrives through InsertText (the input dispatcher passes typed text
// there while the line has the focus); the keys edit it: Backspace and
// Delete remove a whole character, Left, Right, Home and End move the
// caret, Enter sends (an action event to the action listeners; the line is
// left as it is), Escape gives the focus up. A press puts the caret at the
// character under the pointer. While input is off, typed text and keys are
// ignored.
//
// Drawing: the base colour over the whole line (alpha honoured) with a
// one-pixel border a shade darker, the text in the foreground colour,
// scrolled so that the caret stays in view, and the caret, a line blinking
// with ToggleCaret, while the line has the focus and input is on.
#include <cstddef>
#include <string>

#include "gui/src/keylistener.h"
#include "gui/src/mouselistener.h"
#include "gui/src/widget.h"

class ORXHgeEdit : public gui::Widget, public gui::KeyListener, public gui::MouseListener {
public:
    // Room left of the text and right of the caret.
    static constexpr int kMargin = 3;

    ORXHgeEdit();
    ~ORXHgeEdit() override;

    void draw(gui::Graphics* pGraphics) override;
    void keyPressed(gui::KeyEvent& keyEvent) override;
    void mousePressed(gui::MouseEvent& mouseEvent) override;

    // Inserts at the caret, control characters as spaces, cut at a whole
    // character where the line is full. False when nothing was taken.
    bool InsertText(const std::string& strGbk);
    const std::string& GetText() const { return m_strText; }
    // Cut to the limit like typed text; the caret goes to the end.
    void SetText(const std::string& strGbk);
    void Clear() { SetText(std::string()); }

    void SetMaxBytes(std::size_t nMaxBytes);
    std::size_t GetMaxBytes() const { return m_nMaxBytes; }
    void SetInputEnabled(bool bEnabled) { m_bInput = bEnabled; }
    bool IsInputEnabled() const { return m_bInput; }

    // Byte offset of the caret in the text.
    std::size_t GetCaret() const { return m_nCaret; }
    void ToggleCaret() { m_bCaretOn = !m_bCaretOn; }
    bool IsCaretShown() const;

private:
    std::string m_strText;
    std::size_t m_nCaret = 0;
    std::size_t m_nMaxBytes = 127;
    bool m_bInput = true;
    bool m_bCaretOn = true;
    int m_nScrollX = 0;
};
