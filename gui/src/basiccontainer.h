#pragma once

#include <list>
#include <string>

#include "gui/src/deathlistener.h"
#include "gui/src/widget.h"

namespace gui {

// Holds children without owning them. List order is drawing order: the back child is drawn
// last and hit first. Layer 0 and the other layers are drawn by separate passes.
class BasicContainer : public Widget, public DeathListener {
public:
    BasicContainer();
    ~BasicContainer() override;

    void logic() override;
    void setFocusHandler(FocusHandler* focusHandler) override;
    // Returns a direct child or null; the other layers are tested before layer 0.
    Widget* getWidgetAt(int x, int y) override;
    Rectangle getChildrenArea() override;
    void moveToTop(Widget* widget) override;
    void moveToBottom(Widget* widget) override;
    void focusNext() override;
    void focusPrevious() override;
    void showChildPart(Widget* widget, Rectangle area) override;

    virtual void remove(Widget* widget);
    virtual void clear();
    virtual void drawChildren(Graphics* graphics);
    virtual void drawExLayerChildren(Graphics* graphics);
    virtual void logicChildren();
    virtual Widget* findWidgetById(const std::string& id);

    void death(const Event& event) override;

    void setInternalFocusHandler(FocusHandler* focusHandler);

protected:
    void add(Widget* widget);

    std::list<Widget*> mChildren;

private:
    void drawLayerPass(Graphics* graphics, bool otherLayers);
};

}  // namespace gui
