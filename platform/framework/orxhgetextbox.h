#pragma once
// A list of chat lines drawn with a font, newest at the bottom.
//
// A line is a sender's name, drawn in its own colour and followed by a
// full-width colon, then the text in the foreground colour; a line without a
// name is the text alone. Lines wrap at whole GBK characters to the widget's
// width; the widget shows as many whole rows as its height holds, from the
// top row on. While the newest row is shown, a new line scrolls it into
// view; otherwise the rows shown stay. The oldest lines go beyond
// kMaxLines.
//
// The font is the widget's (gui::Widget::setFont; it stays the caller's).
// Texts are GBK and are drawn through the graphics' drawText.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "gui/src/color.h"
#include "gui/src/widget.h"

class ORXHgeTextBox : public gui::Widget {
public:
    struct Line {
        std::string strName;
        gui::Color crName;
        std::string strText;
    };
    // One row on screen: the start of a line (with its name) or the rest of
    // a wrapped line.
    struct Row {
        std::uint64_t uLine;  // serial of the line it belongs to
        bool bName;
        std::string strText;
    };
    static constexpr std::size_t kMaxLines = 64;
    // Pixels between rows, beyond the font's height.
    static constexpr int kRowGap = 2;

    ORXHgeTextBox();
    ~ORXHgeTextBox() override;

    void draw(gui::Graphics* pGraphics) override;
    // Rewraps when the width changes.
    void setSize(int width, int height) override;
    void fontChanged() override;

    void AddLine(const std::string& strName, const gui::Color& crName, const std::string& strText);
    void Clear();
    const std::deque<Line>& GetLines() const { return m_Lines; }
    const std::vector<Row>& GetRows() const { return m_Rows; }

    int GetRowHeight() const;
    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    // Whole rows the height holds, at least 1.
    int GetVisibleRows() const;
    int GetTopRow() const { return m_nTopRow; }
    // Clamped so that no row past the last is shown.
    void SetTopRow(int nTopRow);
    int GetMaxTopRow() const;
    bool IsAtBottom() const { return m_nTopRow >= GetMaxTopRow(); }

private:
    void Rewrap();
    void Wrap(const Line& line, std::uint64_t uSerial);
    std::string NamePrefix(const Line& line) const;

    std::deque<Line> m_Lines;
    std::uint64_t m_uFirstSerial = 0;  // serial of m_Lines.front()
    std::vector<Row> m_Rows;
    int m_nTopRow = 0;
    int m_nWrapWidth = -1;
};
