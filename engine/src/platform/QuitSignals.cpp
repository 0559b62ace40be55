#include "engine/platform/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace engine {
namespace {

volatile std::sig_atomic_t gReceived = 0;
bool gInstalled = false;

extern "C" void NoteQuitSignal(int signalNumber) {
    if (gReceived == 0) gReceived = signalNumber;
}

} // namespace

void QuitSignals::Install() {
    if (gInstalled) return;
    gInstalled = true;
    struct sigaction action {};
    action.sa_handler = &NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // Back to the default after the first: a second signal still ends a game that no longer answers.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) sigaction(signalNumber, &action, nullptr);
}

int QuitSignals::Received() { return static_cast<int>(gReceived); }

const char* QuitSignals::Name(int signalNumber) {
    switch (signalNumber) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

} // namespace engine
