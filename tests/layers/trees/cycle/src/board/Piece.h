#pragma once

#include "upgrades/Level.h"
