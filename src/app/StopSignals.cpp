/*
 * Turns SIGINT and SIGTERM into a flag that the loop polls between frames.
 */
#include "app/StopSignals.h"

#include <signal.h>

#include <csignal>

namespace mi {
namespace {
// volatile sig_atomic_t is a type a handler may write to.
volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int) { g_stop = 1; }
}  // namespace

void InstallStopSignals() {
    struct sigaction action{};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested() { return g_stop != 0; }

}  // namespace mi
