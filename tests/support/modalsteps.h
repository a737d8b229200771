// Drives a modal dialog from inside its own message loop: each step runs
// once the loop is going, the next one a little later, so that what a step
// posted has been handled when the next one looks.
#pragma once

#include <functional>
#include <vector>

#include "platform/gui.h"

// The dialog's DoModal result. A step that ends the dialog ends the steps.
INT_PTR RunModalSteps(CDialog& dialog, std::vector<std::function<void()>> steps);
