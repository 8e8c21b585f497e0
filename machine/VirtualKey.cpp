#include "VirtualKey.h"
