#include "app/bot/bot.h"
