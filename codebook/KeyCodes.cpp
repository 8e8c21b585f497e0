#include "KeyCodes.h"
