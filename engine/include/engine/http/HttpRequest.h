#pragma once
// One GET made by HttpClient. The transfer runs on a worker thread; the main thread polls IsDone and then
// reads the result. Every method may be called from any thread.
#include <chrono>
#include <memory>
#include <string>

namespace engine {

class HttpRequest {
public:
    /// Dropping a request that is still running cancels its transfer; the worker finishes on its own.
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    /// The transfer has ended, well or not. The results below are fixed from then on.
    bool IsDone() const;
    /// Done with a 2xx status and the whole body.
    bool Succeeded() const;
    /// The HTTP status, or 0 while running or when no response arrived.
    long StatusCode() const;
    /// The response body (empty while running, and when it was too large).
    const std::string& Body() const;
    /// Why the request failed ("offline", "HTTP status 404", curl's reason, ...); empty on success.
    const std::string& Error() const;
    const std::string& Url() const;

    /// Blocks until done or until `timeout` has passed; returns IsDone(). For tools and tests: the game
    /// polls IsDone once per frame instead.
    bool WaitUntilDone(std::chrono::milliseconds timeout) const;

    struct State; // shared with the worker, which keeps it alive for as long as it runs

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<State> state);
    std::shared_ptr<State> _state;
};

} // namespace engine
