#include "level_ui/in_game.h"
