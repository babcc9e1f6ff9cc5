/*
 * Interface through which implementers receive an ActionEvent by const reference.
 */
#pragma once

#include "gui/src/actionevent.h"

namespace gui {

class ActionListener {
public:
    virtual ~ActionListener();

    virtual void action(const ActionEvent& actionEvent) = 0;
};

}  // namespace gui
