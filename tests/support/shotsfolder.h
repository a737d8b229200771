// Where the tests leave screenshots for a person to look at.
#pragma once

#include <string>

// The folder "shots" beside the test program, made if it is not there yet.
std::string ShotsFolder();
