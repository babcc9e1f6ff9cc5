#pragma once
// A framework panel: a framework window that paints its base colour over
// its whole rectangle before its children (opaque), such as the chat panels.
// It keeps the toolkit window's drag handlers, so it can be dragged by its
// top strip.
#include "platform/framework/orxhgewindow.h"

class ORXHgeContainer : public ORXHgeWindow {
public:
    ORXHgeContainer();
    ~ORXHgeContainer() override;
};
