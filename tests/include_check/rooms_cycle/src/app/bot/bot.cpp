#include "app/script/runner.h"
