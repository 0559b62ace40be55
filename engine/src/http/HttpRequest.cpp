/*
 * Gives the owner's view of a transfer that a worker thread fills in. Results are read only once
 * done is seen as true, which pairs with the release store in Finish; until then the getters
 * return false, 0 or an empty string.
 */
#include "engine/http/HttpRequest.h"

#include "http/HttpRequestState.h"

namespace engine {
namespace {
const std::string kEmpty;
}

HttpRequest::HttpRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}

// Does not wait: a running worker holds its own reference to the state and stops later.
HttpRequest::~HttpRequest() { _state->cancelled.store(true); }

bool HttpRequest::IsDone() const { return _state->done.load(std::memory_order_acquire); }
bool HttpRequest::Succeeded() const { return IsDone() && _state->succeeded; }
long HttpRequest::StatusCode() const { return IsDone() ? _state->status : 0; }
const std::string& HttpRequest::Body() const { return IsDone() ? _state->body : kEmpty; }
const std::string& HttpRequest::Error() const { return IsDone() ? _state->error : kEmpty; }
const std::string& HttpRequest::Url() const { return _state->url; }

bool HttpRequest::WaitUntilDone(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_state->mutex);
    return _state->changed.wait_for(lock, timeout, [this] { return _state->done.load(std::memory_order_acquire); });
}

} // namespace engine
