/*
 * Runs HTTP GET transfers with libcurl, one worker thread for each request. Get creates a shared
 * state, gives one reference to the returned HttpRequest and another to the worker, and the worker
 * reports through State::Finish. Cancelling is a flag in that state which curl's progress callback
 * polls, so a transfer stops at the next poll rather than at once. Failures, including being
 * offline, arrive as finished requests with an error text.
 */
#include "engine/http/HttpClient.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "http/HttpRequestState.h"

namespace engine {
namespace {

// Read once when a request is made; transfers already running carry on.
std::atomic<bool> gOffline{false};

bool GlobalInit() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

struct Transfer {
    HttpRequest::State* state;
    std::string body;
    std::size_t maxBodyBytes;
    bool tooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // The body never grows past the limit, so the subtraction cannot wrap, whereas adding the
    // sizes could. With a limit of 10 and 8 bytes held, a chunk of 2 fits and a chunk of 3 is
    // refused.
    if (bytes > transfer->maxBodyBytes - transfer->body.size()) {
        transfer->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->state->cancelled.load() ? 1 : 0; // non-zero aborts the transfer
}

void Run(const std::shared_ptr<HttpRequest::State>& state, HttpOptions options) {
    CURL* curl = GlobalInit() ? curl_easy_init() : nullptr;
    if (curl == nullptr) {
        state->Finish(0, false, {}, "cannot start an HTTP transfer");
        return;
    }
    // curl keeps plain pointers to transfer and reason, so both must outlive the handle.
    Transfer transfer{state.get(), {}, options.maxBodyBytes};
    char reason[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, state->url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // signals and threads do not mix
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed: a 302 ends as a failed request with "HTTP status 302", and its
    // body is kept.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::max(0L, options.connectTimeoutMs));
    // Negative settings become 0, which for this option means no time limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(0L, options.totalTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    if (code == CURLE_OK) {
        bool ok = status >= 200 && status < 300;
        state->Finish(status, ok, std::move(transfer.body), ok ? std::string() : "HTTP status " + std::to_string(status));
    } else if (transfer.tooLarge) {
        // Tested before the general case, since curl would report just a write error and hide the
        // real cause.
        state->Finish(status, false, {}, "response body larger than " + std::to_string(options.maxBodyBytes) + " bytes");
    } else if (state->cancelled.load()) {
        state->Finish(status, false, {}, "cancelled");
    } else {
        std::string text = curl_easy_strerror(code);
        if (reason[0] != '\0') text += std::string(": ") + reason;
        state->Finish(status, false, {}, text);
    }
}

// Owns the worker threads so that none is left running into the process's exit: at exit every transfer
// still running is cancelled and waited for. Created after curl's global set-up, so it is torn down first.
class Workers {
public:
    static Workers& Instance() {
        static Workers workers;
        return workers;
    }

    void Start(std::shared_ptr<HttpRequest::State> state, HttpOptions options) {
        std::lock_guard lock(_mutex);
        // Join the threads that have ended, so that their number stays small.
        std::erase_if(_running, [](Entry& entry) {
            // Joining a thread that is still transferring would block the caller, so only workers
            // that have set their last flag are joined.
            if (!entry.state->workerEnded.load()) return false;
            entry.thread.join();
            return true;
        });
        // The thread captures its own shared_ptr, so the state survives even if the caller drops
        // the request early.
        std::thread thread([state, options] {
            Run(state, options);
            state->workerEnded.store(true);
        });
        _running.push_back({std::move(state), std::move(thread)});
    }

    ~Workers() {
        std::lock_guard lock(_mutex);
        // All are flagged before the first join, so the transfers wind down side by side instead
        // of one after another.
        for (auto& entry : _running) entry.state->cancelled.store(true);
        for (auto& entry : _running) entry.thread.join();
    }

private:
    struct Entry {
        std::shared_ptr<HttpRequest::State> state;
        std::thread thread;
    };
    std::mutex _mutex;
    std::vector<Entry> _running;
};

} // namespace

// Never returns null, so callers can always poll the result.
std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpOptions options) {
    auto state = std::make_shared<HttpRequest::State>();
    state->url = url;
    std::shared_ptr<HttpRequest> request(new HttpRequest(state));
    if (gOffline.load()) {
        state->Finish(0, false, {}, "offline");
        return request;
    }
    // The result can be ignored here because Run asks again and reports a failure through the
    // request.
    GlobalInit();
    try {
        Workers::Instance().Start(state, options);
    } catch (const std::exception& e) { // no thread could be made
        state->Finish(0, false, {}, std::string("cannot start an HTTP worker: ") + e.what());
    }
    return request;
}

void HttpClient::SetOffline(bool offline) { gOffline.store(offline); }
bool HttpClient::IsOffline() { return gOffline.load(); }

} // namespace engine
