#pragma once
#include "platform/engine/Log.h"
