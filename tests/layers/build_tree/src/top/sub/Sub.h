/*
 * Declares the outermost call of the chain Sub, Top, High.
 */
#pragma once
int Sub();
