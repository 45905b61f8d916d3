/*
 * Top returns High's result unchanged; high is included here, not in Top.h.
 */
#include "top/Top.h"

#include "high/High.h"

int Top() { return High(); }
