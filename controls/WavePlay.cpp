#include "WavePlay.h"
