#include "StrUtil.h"
