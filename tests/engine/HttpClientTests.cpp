// Every server here listens on 127.0.0.1 only, on a port the system picks, and stops by itself.
#include "engine/http/HttpClient.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"

using engine::HttpClient;
using engine::HttpOptions;
using namespace std::chrono_literals;

namespace {

constexpr auto kWait = 10s; // far above any expected duration; only a hung test would reach it

// Returns a listening socket that the caller must close, or -1 with port left as it was. Binding
// to port 0 lets the system choose a free port, and getsockname then reads back which one it
// chose. From listen on, the system queues incoming connections by itself, so a client may connect
// before anyone calls accept.
int ListenOnLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// A one-thread HTTP server that gives every connection the same canned response, or (silent) accepts and
// never answers.
class TestServer {
public:
    enum class Mode { Answer, Silent };

    // The port is known before the thread starts, so Url can read it without a lock. If no socket
    // could be opened, no thread runs and Ok returns false, which a test must check before it uses
    // the server.
    explicit TestServer(std::string response, Mode mode = Mode::Answer) : _response(std::move(response)), _mode(mode) {
        _listen = ListenOnLoopback(_port);
        if (_listen >= 0) _thread = std::thread([this] { Serve(); });
    }
    // The order matters: the thread is told to stop and joined first, because it uses _listen and
    // fills _held until it ends. Only then can the descriptors be closed without taking them from
    // under the running loop.
    ~TestServer() {
        _stop = true;
        if (_thread.joinable()) _thread.join();
        for (int fd : _held) close(fd);
        if (_listen >= 0) close(_listen);
    }

    bool Ok() const { return _listen >= 0; }
    std::string Url(const std::string& path = "/time") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // Read from the test's thread while the server thread counts, hence the atomic.
    int Accepted() const { return _accepted; }

private:
    // Serves one connection after another on the server's own thread. The deadline ends the loop
    // even if nobody sets _stop.
    void Serve() {
        auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!_stop && std::chrono::steady_clock::now() < deadline) {
            pollfd listening{_listen, POLLIN, 0};
            // Waits at most 20 ms for a connection, so that _stop is looked at again soon. A bare
            // accept would block with no client in sight, and the join in the destructor would
            // hang.
            if (poll(&listening, 1, 20) <= 0) continue;
            int fd = accept(_listen, nullptr, nullptr);
            if (fd < 0) continue;
            ++_accepted;
            if (_mode == Mode::Silent) {
                // The connection stays open until the destructor runs. Closing it here would end
                // the client's wait at once with a broken connection, and no time-out would be
                // seen.
                _held.push_back(fd);
                continue;
            }
            // The request is taken in before the answer goes out: closing a socket that still has
            // unread data can reset the connection and lose the response on its way.
            ReadRequestHead(fd);
            std::size_t sent = 0;
            while (sent < _response.size()) {
                // send may take only part of the bytes, so the loop goes on from the offset
                // reached. MSG_NOSIGNAL turns a client that has gone away into an error result;
                // without it SIGPIPE would end the whole test process.
                ssize_t n = send(fd, _response.data() + sent, _response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break; // the client gave up (e.g. a body over its limit)
                sent += static_cast<std::size_t>(n);
            }
            shutdown(fd, SHUT_RDWR);
            close(fd);
        }
    }

    // Reads up to the blank line that ends the request headers. The bytes are gathered in one
    // string, so the line is found even when it is split over two reads. Size, time and a closed
    // connection also end the loop, as the destructor has to wait for it.
    static void ReadRequestHead(int fd) {
        std::string head;
        char buffer[1024];
        auto deadline = std::chrono::steady_clock::now() + 2s;
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd readable{fd, POLLIN, 0};
            if (poll(&readable, 1, 20) <= 0) continue;
            ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0) return;
            head.append(buffer, static_cast<std::size_t>(n));
        }
    }

    std::string _response;
    Mode _mode;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _accepted{0};
    // Filled by the server thread alone and read by the destructor after the join, so it needs no
    // lock.
    std::vector<int> _held;
    std::thread _thread;
};

// Content-Length is the body's size in bytes, for example 4 for "tick", so the client knows from
// the headers how much is to come.
std::string Response(const std::string& statusLine, const std::string& body) {
    return "HTTP/1.1 " + statusLine + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A proxy from the environment must never see these loopback requests.
        setenv("no_proxy", "*", 1);
        // Both spellings are set because programs differ in which one they read. The 1 replaces a
        // value that is already there.
        setenv("NO_PROXY", "*", 1);
    }
    // The offline switch belongs to the class and not to a request, so it would carry over into
    // the next test. This runs even when an ASSERT has left the test early.
    void TearDown() override { HttpClient::SetOffline(false); }
};

TEST_F(HttpClientTest, GetsTheBodyOfASuccessfulResponse) {
    const std::string body = "2024-05-01T10:20:30.123+00:00";
    TestServer server(Response("200 OK", body));
    ASSERT_TRUE(server.Ok());
    auto request = HttpClient::Get(server.Url());
    ASSERT_TRUE(request->WaitUntilDone(kWait));
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Body(), body);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Url(), server.Url());
}

TEST_F(HttpClientTest, ResultIsPolledWithoutBlocking) {
    TestServer server(Response("200 OK", "tick"));
    ASSERT_TRUE(server.Ok());
    auto request = HttpClient::Get(server.Url());
    // As the game's routine does: look once per "frame" until done.
    auto deadline = std::chrono::steady_clock::now() + kWait;
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        EXPECT_EQ(request->Body(), ""); // nothing is visible before the end
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Body(), "tick");
}

// An answer did arrive, so its status is kept although the request counts as failed.
TEST_F(HttpClientTest, ErrorStatusIsAFailureWithTheStatus) {
    TestServer server(Response("404 Not Found", "no such page"));
    ASSERT_TRUE(server.Ok());
    auto request = HttpClient::Get(server.Url());
    ASSERT_TRUE(request->WaitUntilDone(kWait));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->StatusCode(), 404);
    EXPECT_EQ(request->Error(), "HTTP status 404");
}

// The Location points at another port. A client that went there would end with that address's
// outcome and not with the 302 expected here.
TEST_F(HttpClientTest, RedirectIsNotFollowed) {
    TestServer server("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/elsewhere\r\nContent-Length: 0\r\n"
                      "Connection: close\r\n\r\n");
    ASSERT_TRUE(server.Ok());
    auto request = HttpClient::Get(server.Url());
    ASSERT_TRUE(request->WaitUntilDone(kWait));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->StatusCode(), 302);
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    int port = 0;
    int fd = ListenOnLoopback(port);
    ASSERT_GE(fd, 0);
    close(fd); // nobody listens on this port now
    auto request = HttpClient::Get("http://127.0.0.1:" + std::to_string(port) + "/time");
    ASSERT_TRUE(request->WaitUntilDone(kWait));
    EXPECT_FALSE(request->Succeeded());
    // No HTTP response came, so there is no status to report and it stays 0.
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_NE(request->Error(), "");
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    TestServer server("", TestServer::Mode::Silent);
    ASSERT_TRUE(server.Ok());
    HttpOptions options;
    options.connectTimeoutMs = 1000;
    // The system completes the connection even though the server never answers, so the connect
    // limit is met and the total limit of 300 ms is the one that ends the request.
    options.totalTimeoutMs = 300;
    auto started = std::chrono::steady_clock::now();
    auto request = HttpClient::Get(server.Url(), options);
    ASSERT_TRUE(request->WaitUntilDone(kWait));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_FALSE(request->Succeeded());
    // Leaving out the first letter matches both "Timeout" and "timeout".
    EXPECT_NE(request->Error().find("imeout"), std::string::npos) << request->Error();
    EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(HttpClientTest, OfflineFailsAtOnceWithoutTouchingTheNetwork) {
    TestServer server(Response("200 OK", "time"));
    ASSERT_TRUE(server.Ok());
    HttpClient::SetOffline(true);
    EXPECT_TRUE(HttpClient::IsOffline());
    auto request = HttpClient::Get(server.Url());
    // There is no wait before this check: an offline request must already be finished when Get
    // returns.
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), "offline");
    EXPECT_EQ(server.Accepted(), 0);

    HttpClient::SetOffline(false);
    // The same server answers once the switch is off, so the failure above came from the switch
    // and not from the server.
    auto online = HttpClient::Get(server.Url());
    ASSERT_TRUE(online->WaitUntilDone(kWait));
    EXPECT_TRUE(online->Succeeded());
}

TEST_F(HttpClientTest, BodyOverTheLimitFails) {
    // The limit is 1 << 20 = 1048576 bytes. One byte more fails and shows no partial body, while
    // exactly the limit, below, still succeeds.
    TestServer server(Response("200 OK", std::string((1u << 20) + 1, 'x')));
    ASSERT_TRUE(server.Ok());
    auto request = HttpClient::Get(server.Url());
    ASSERT_TRUE(request->WaitUntilDone(kWait));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Body(), "");
    EXPECT_NE(request->Error().find("larger than 1048576 bytes"), std::string::npos) << request->Error();

    TestServer exact(Response("200 OK", std::string(1u << 20, 'y')));
    ASSERT_TRUE(exact.Ok());
    auto fits = HttpClient::Get(exact.Url());
    ASSERT_TRUE(fits->WaitUntilDone(kWait));
    EXPECT_TRUE(fits->Succeeded());
    EXPECT_EQ(fits->Body().size(), 1u << 20);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    enginetest::TempDir dir;
    // The file really exists and has text in it, so a client that did open file URLs would show it
    // in the body.
    dir.Write("time.txt", "2024-05-01 10:20:30");
    for (const std::string& url : {"file://" + dir.File("time.txt"), std::string("ftp://127.0.0.1:1/time")}) {
        auto request = HttpClient::Get(url);
        ASSERT_TRUE(request->WaitUntilDone(kWait));
        EXPECT_FALSE(request->Succeeded()) << url;
        EXPECT_EQ(request->Body(), "") << url;
    }
}

TEST_F(HttpClientTest, DroppingARunningRequestIsSafe) {
    TestServer server("", TestServer::Mode::Silent);
    ASSERT_TRUE(server.Ok());
    auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) {
        auto request = HttpClient::Get(server.Url());
        // Dropped at once, while the worker still waits for an answer that never comes.
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s); // dropping never waits for the worker
    // The workers notice the cancellation; a later request still works.
    TestServer answering(Response("200 OK", "ok"));
    ASSERT_TRUE(answering.Ok());
    auto request = HttpClient::Get(answering.Url());
    ASSERT_TRUE(request->WaitUntilDone(kWait));
    EXPECT_TRUE(request->Succeeded());
}

// A TLS server whose certificate no authority signed: the client must refuse it. The server is the openssl
// tool, run as a child process on a loopback port.
TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl tool";
    enginetest::TempDir dir;
    std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                       "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                       dir.File("key.pem") + "' -out '" + dir.File("cert.pem") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);

    int port = 0;
    int probe = ListenOnLoopback(port);
    ASSERT_GE(probe, 0);
    close(probe);
    // Everything the child needs is made before the fork: it may only call async-signal-safe functions.
    const std::string accept = "127.0.0.1:" + std::to_string(port);
    const std::string cert = dir.File("cert.pem");
    const std::string key = dir.File("key.pem");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        // With -www the server answers a request with a page, so a client that accepted the
        // certificate would get a body. -naccept ends it after five connections, and the waiting
        // loop below uses one of them. The null pointer that ends the list needs its cast, since
        // variadic arguments are not converted.
        execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert.c_str(), "-key", key.c_str(), "-www", "-naccept", "5", static_cast<char*>(nullptr));
        // Reached only if openssl could not be started. _exit leaves without running the exit
        // handlers copied from the parent, which exit would run a second time.
        _exit(127);
    }
    // Wait (bounded) until it listens.
    bool listening = false;
    // At most 100 pauses of 50 ms, so about 5 seconds in all.
    for (int attempt = 0; attempt < 100 && !listening; ++attempt) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        listening = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        close(fd);
        if (!listening) std::this_thread::sleep_for(50ms);
    }
    // A plain if and EXPECT are used here because an ASSERT would return at once and leave the
    // child running. Whether the server started is asserted only after the child has been stopped
    // and reaped.
    if (listening) {
        auto request = HttpClient::Get("https://127.0.0.1:" + std::to_string(port) + "/");
        EXPECT_TRUE(request->WaitUntilDone(kWait));
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Body(), "");
        EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(listening) << "the TLS test server did not start";
}

} // namespace
