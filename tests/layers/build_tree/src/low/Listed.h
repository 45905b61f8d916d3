/*
 * Gives kTag through an inline function, so several sources can include this header without
 * clashing definitions.
 */
#pragma once
#include "high/Tag.h"

inline int ListedTag() { return kTag; }
