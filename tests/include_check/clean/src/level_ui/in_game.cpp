#include "level/boss.h"
