/*
 * Makes the panel opaque, so the inherited draw fills its background.
 */
#include "platform/framework/orxhgecontainer.h"

ORXHgeContainer::ORXHgeContainer() {
    gui::Window::setOpaque(true);
}

ORXHgeContainer::~ORXHgeContainer() = default;
