#include "KeySheet.h"
