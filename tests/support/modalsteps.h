// Drives a modal dialog from inside its own message loop: each step runs
// on a tick of a timer once the dialog is shown, the next one a tick later,
// so that what a step posted has been handled when the next one looks. A
// step that opens a loop of its own still lets the next one run.
#pragma once

#include <functional>
#include <vector>

#include "platform/gui.h"

// What a dialog is ended with when it is still open a while after its last
// step: the test fails then instead of hanging.
const INT_PTR kModalStepsGaveUp = -2;

// The dialog's DoModal result. A step that ends the dialog ends the steps.
INT_PTR RunModalSteps(CDialog& dialog, std::vector<std::function<void()>> steps);

// The same for a dialog that open shows modally (a message box's Show, say),
// its steps tickMs apart; answers what open answered.
INT_PTR RunModalSteps(CDialog& dialog, const std::function<INT_PTR()>& open,
                      std::vector<std::function<void()>> steps, UINT tickMs = 50);
