#include "MachineSettings.h"
