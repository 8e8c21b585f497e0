#include "EnigmaKernel.h"
