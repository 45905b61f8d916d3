/*
 * Turns the results of two routes to High into the exit code.
 */
#include "low/Low.h"
#include "top/sub/Sub.h"

// Both terms are High(), so exit code 0 needs it to return 4: 4 + 4 = 8.
int main() { return Sub() + UsesHigh() == 8 ? 0 : 1; }
