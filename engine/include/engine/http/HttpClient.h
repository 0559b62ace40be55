#pragma once
// Asynchronous HTTP(S) GET of a text body over libcurl. TLS certificates and host names are always verified;
// only http and https URLs are fetched; redirects are not followed (a 3xx is a failure). Proxies set in the
// environment are honoured as usual.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/http/HttpRequest.h"

namespace engine {

struct HttpOptions {
    long connectTimeoutMs = 5000;          ///< [Units: ms] [Limit: >= 0, 0 = no limit] to open the connection
    long totalTimeoutMs = 10000;           ///< [Units: ms] [Limit: >= 0, 0 = no limit] for the whole transfer
    std::size_t maxBodyBytes = 1u << 20;   ///< a longer body fails the request
};

class HttpClient {
public:
    /// Starts a GET of `url` on a worker thread and returns at once. Never null.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, HttpOptions options = {});

    /// While offline every new request fails at once with the error "offline"; running ones go on.
    static void SetOffline(bool offline);
    static bool IsOffline();
};

} // namespace engine
