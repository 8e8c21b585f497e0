#pragma once

#include "main.h"

// What only tests read of the machine window: the settings core as it
// stands, and whether the kernel holds it.
class TMachineProbe {
  public:
    static const TMachineSettings& Settings(const TfrmMain& machine) { return machine.Settings; }
    static bool KernelInStep(const TfrmMain& machine) { return !machine.SettingsChanged; }
};
