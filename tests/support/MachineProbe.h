#pragma once

#include "EnigmaKernel.h"
#include "main.h"

// What only tests read of the machine window: the settings core as it
// stands, and whether the kernel holds it.
class TMachineProbe {
  public:
    static const TMachineSettings& Settings(const TfrmMain& machine) { return machine.Settings; }
    static bool KernelInStep(const TfrmMain& machine) { return !machine.SettingsChanged; }
    static TEnigmaKernel& Kernel(TfrmMain& machine) { return *machine.Kernel; }
    // The next press pushes the settings core into the kernel again.
    static void Unsync(TfrmMain& machine) { machine.SettingsChanged = true; }
};
