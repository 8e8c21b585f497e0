#include "EnigmaBtn.h"
