#pragma once
// The trace line of a press (PathTrace.h) read from the settings the press
// left: the same line the command line's trace writes for that press.

#include "MachineSettings.h"
#include "PressPath.h"

#include <string>

std::string TraceText(const TMachineSettings& settings, const TPressPath& path);
