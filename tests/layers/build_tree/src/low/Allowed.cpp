/*
 * Defines UsesHigh from low/Low.h by calling High, so linking it needs High's definition.
 */
#include "high/High.h"
#include "low/Low.h"

int UsesHigh() { return High(); }
