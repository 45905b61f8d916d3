#pragma once
#include "numbers/Big.h"
#include "platform/render/Sprite.h"
