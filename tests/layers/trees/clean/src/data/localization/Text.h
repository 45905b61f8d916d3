#pragma once
#include "numbers/Big.h"
