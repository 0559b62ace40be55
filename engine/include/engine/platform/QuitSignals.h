#pragma once
// SIGTERM, SIGINT and SIGHUP asking the app to end: the first one is only noted, so that the frame loop can
// end the run as if the window were closed (focus lost, then quit) and the session gets saved. A second one of
// the same kind, while the first is being handled, ends the process at once as the default action would.
namespace engine {

class QuitSignals {
public:
    /// Installs the handlers (once; later calls do nothing).
    static void Install();
    /// The number of the first signal received since Install, or 0.
    static int Received();
    /// "SIGTERM", "SIGINT", "SIGHUP" or "signal N".
    static const char* Name(int signalNumber);
};

} // namespace engine
