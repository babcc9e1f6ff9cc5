#pragma once
// The frame of a chat list: holds an ORXHgeTextBox over its whole area but
// a scroll bar at the right, and scrolls the list by rows.
//
// Sizing the area sizes the list (the bar keeps its width). The bar's thumb
// is the bar image, stretched to the share of rows shown; without rows to
// scroll no thumb is drawn. A press on the bar above or below the thumb
// scrolls a page, a press on the thumb drags it; the mouse wheel over the
// area scrolls kWheelRows rows a notch (read from the engine in logic).
//
// The area paints its base colour behind the list (alpha honoured) and the
// bar's track a shade darker. An image that cannot be loaded leaves a bar
// of kBarWidth with a plain thumb.
#include <memory>

#include "gui/src/container.h"
#include "gui/src/mouselistener.h"

class HGE;
class ORXHgeImage;
class ORXHgeTextBox;

class ORXHgeScrollArea : public gui::Container, public gui::MouseListener {
public:
    static constexpr int kBarWidth = 12;
    static constexpr int kMinThumb = 10;
    static constexpr int kWheelRows = 3;

    // The list stays the caller's; it becomes the area's child.
    ORXHgeScrollArea(ORXHgeTextBox* pList, const char* pszBarImage);
    ~ORXHgeScrollArea() override;

    void setSize(int width, int height) override;
    void draw(gui::Graphics* pGraphics) override;
    void logic() override;

    void mousePressed(gui::MouseEvent& mouseEvent) override;
    void mouseReleased(gui::MouseEvent& mouseEvent) override;
    void mouseDragged(gui::MouseEvent& mouseEvent) override;

    ORXHgeTextBox* GetList() const { return m_pList; }
    ORXHgeImage* GetBarImage() const { return m_pBarImage.get(); }
    int GetBarWidth() const;
    // The thumb in the area's coordinates; width 0 when nothing scrolls.
    gui::Rectangle GetThumb() const;

private:
    void ScrollToThumb(int nThumbY);

    ORXHgeTextBox* m_pList;
    std::unique_ptr<ORXHgeImage> m_pBarImage;
    HGE* m_pHge;
    bool m_bDragging = false;
    int m_nGrabY = 0;
};
