/*
 * Declares Top without including high, so its includers don't pull that in.
 */
#pragma once
int Top();
