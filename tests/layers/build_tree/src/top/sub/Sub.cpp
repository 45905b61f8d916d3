/*
 * Sub returns Top's result, which is High's, so the value passes through unchanged.
 */
#include "top/sub/Sub.h"

#include "top/Top.h"

int Sub() { return Top(); }
