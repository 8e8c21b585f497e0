#include "Notes.h"
