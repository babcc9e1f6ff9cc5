#include "platform/framework/orxhgetextbox.h"

#include <algorithm>

#include "gui/src/font.h"
#include "gui/src/graphics.h"
#include "platform/win/gbk.h"

namespace {

// The full-width colon after a sender's name.
const std::string& NameColon() {
    static const std::string colon = win::Utf8ToGbk("：");
    return colon;
}

}  // namespace

ORXHgeTextBox::ORXHgeTextBox() = default;

ORXHgeTextBox::~ORXHgeTextBox() = default;

std::string ORXHgeTextBox::NamePrefix(const Line& line) const {
    return line.strName.empty() ? std::string() : line.strName + NameColon();
}

int ORXHgeTextBox::GetRowHeight() const {
    return std::max(1, getFont()->getHeight() + kRowGap);
}

int ORXHgeTextBox::GetVisibleRows() const {
    return std::max(1, getHeight() / GetRowHeight());
}

int ORXHgeTextBox::GetMaxTopRow() const {
    return std::max(0, GetRowCount() - GetVisibleRows());
}

void ORXHgeTextBox::SetTopRow(int nTopRow) {
    m_nTopRow = std::clamp(nTopRow, 0, GetMaxTopRow());
}

void ORXHgeTextBox::setSize(int width, int height) {
    gui::Widget::setSize(width, height);
    if (width != m_nWrapWidth)
        Rewrap();
    else
        SetTopRow(m_nTopRow);
}

void ORXHgeTextBox::fontChanged() {
    Rewrap();
}

void ORXHgeTextBox::Clear() {
    m_uFirstSerial += m_Lines.size();
    m_Lines.clear();
    m_Rows.clear();
    m_nTopRow = 0;
}

void ORXHgeTextBox::AddLine(const std::string& strName, const gui::Color& crName,
                            const std::string& strText) {
    const bool bFollow = IsAtBottom();
    if (m_Lines.size() == kMaxLines) {
        // Drop the oldest line with its rows; the rows shown move up with it.
        const auto itEnd = std::find_if(m_Rows.begin(), m_Rows.end(), [this](const Row& row) {
            return row.uLine != m_uFirstSerial;
        });
        const int nDropped = static_cast<int>(itEnd - m_Rows.begin());
        m_Rows.erase(m_Rows.begin(), itEnd);
        m_Lines.pop_front();
        ++m_uFirstSerial;
        m_nTopRow = std::max(0, m_nTopRow - nDropped);
    }
    m_Lines.push_back({strName, crName, strText});
    Wrap(m_Lines.back(), m_uFirstSerial + m_Lines.size() - 1);
    SetTopRow(bFollow ? GetMaxTopRow() : m_nTopRow);
}

void ORXHgeTextBox::Rewrap() {
    const bool bFollow = IsAtBottom();
    m_nWrapWidth = getWidth();
    m_Rows.clear();
    for (std::size_t i = 0; i < m_Lines.size(); ++i)
        Wrap(m_Lines[i], m_uFirstSerial + i);
    SetTopRow(bFollow ? GetMaxTopRow() : m_nTopRow);
}

void ORXHgeTextBox::Wrap(const Line& line, std::uint64_t uSerial) {
    const gui::Font* pFont = getFont();
    const std::string& strText = line.strText;
    int nRoom = getWidth() - pFont->getWidth(NamePrefix(line));
    bool bName = true;
    std::size_t i = 0;
    do {
        // Whole characters while they fit; at least one, so every row moves on.
        std::size_t end = i;
        while (end < strText.size()) {
            const std::size_t next = end + win::GbkCharSize(strText, end);
            if (end > i && pFont->getWidth(strText.substr(i, next - i)) > nRoom)
                break;
            end = next;
        }
        if (bName && end > i && pFont->getWidth(strText.substr(i, end - i)) > nRoom) {
            // Not one character fits beside the name: the text starts below it.
            end = i;
        }
        m_Rows.push_back({uSerial, bName, strText.substr(i, end - i)});
        bName = false;
        nRoom = getWidth();
        i = end;
    } while (i < strText.size());
}

void ORXHgeTextBox::draw(gui::Graphics* pGraphics) {
    gui::Font* pFont = getFont();
    pGraphics->setFont(pFont);
    const int nRowHeight = GetRowHeight();
    const int nLast = std::min(GetRowCount(), m_nTopRow + GetVisibleRows());
    for (int r = m_nTopRow; r < nLast; ++r) {
        const Row& row = m_Rows[static_cast<std::size_t>(r)];
        const int y = (r - m_nTopRow) * nRowHeight + kRowGap / 2;
        int x = 0;
        if (row.bName) {
            const Line& line = m_Lines[static_cast<std::size_t>(row.uLine - m_uFirstSerial)];
            const std::string strPrefix = NamePrefix(line);
            if (!strPrefix.empty()) {
                pGraphics->setColor(line.crName);
                pGraphics->drawText(strPrefix, x, y, gui::Graphics::LEFT);
                x += pFont->getWidth(strPrefix);
            }
        }
        if (!row.strText.empty()) {
            pGraphics->setColor(getForegroundColor());
            pGraphics->drawText(row.strText, x, y, gui::Graphics::LEFT);
        }
    }
}
