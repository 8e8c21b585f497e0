#include "BatchEncipher.h"
