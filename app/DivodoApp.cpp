#include "DivodoApp.h"
