#include "app/quit_signal.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace tevra {

namespace {

// The one piece of process-wide state: a signal handler can reach nothing else.
volatile std::sig_atomic_t quit_flag = 0;

extern "C" void on_quit_signal(int) {
    quit_flag = 1;
}

}  // namespace

void install_quit_signals() {
    struct sigaction sa {};
    sa.sa_handler = on_quit_signal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

bool quit_signalled() {
    return quit_flag != 0;
}

}  // namespace tevra
