/*
 * Hands the command line to RunMergeIdle and returns its exit code.
 */
#include "app/launch/Launcher.h"

int main(int argc, char** argv) { return mi::RunMergeIdle(argc, argv); }
