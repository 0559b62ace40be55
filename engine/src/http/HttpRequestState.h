#pragma once
// The part of a request shared between its owner and the worker thread.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "engine/http/HttpRequest.h"

namespace engine {

struct HttpRequest::State {
    std::string url;
    std::atomic<bool> cancelled{false}; // the owner dropped the request
    std::atomic<bool> done{false};      // results below are written before this turns true, never after
    std::atomic<bool> workerEnded{false};
    long status = 0;
    bool succeeded = false;
    std::string body;
    std::string error;

    std::mutex mutex; // only for waiting on `changed`
    std::condition_variable changed;

    void Finish(long statusCode, bool ok, std::string responseBody, std::string reason) {
        status = statusCode;
        succeeded = ok;
        body = std::move(responseBody);
        error = std::move(reason);
        {
            std::lock_guard lock(mutex);
            done.store(true, std::memory_order_release);
        }
        changed.notify_all();
    }
};

} // namespace engine
