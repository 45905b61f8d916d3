/*
 * Low gets its value from kTag by way of ListedTag and never calls High.
 */
#include "low/Low.h"

#include "low/Listed.h"

int Low() { return ListedTag(); }
