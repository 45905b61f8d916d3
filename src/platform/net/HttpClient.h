#pragma once
// Plain GET requests on libcurl's multi interface, moved on once per frame without ever
// blocking it: a server that is slow, silent or gone costs the frame nothing. Completions
// land on the main thread, where a routine waits for them:
//
//   HttpRequest request = HttpGet(url, {.maxBodyBytes = 64});
//   co_await request;
//   if (request.ok()) Use(request.body());
//
// HTTPS always verifies the peer's certificate and host name; only http and https are
// spoken, redirects included, and at most a few redirects are followed. A body larger than
// its cap ends the request as an error, as does a timeout. One client serves one Runtime,
// made after it like the tweens, and polls at the end of each frame's routines.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"

namespace mi {

struct HttpOptions {
    size_t maxBodyBytes = 1 << 20;
    double connectTimeout = 5;   // seconds to connect (name lookup and TLS included)
    double requestTimeout = 15;  // seconds for the whole request
    int maxRedirects = 3;
};

namespace net {
struct RequestState;
}

// One request as its routine holds it. Dropping it (a routine stopped with its object)
// cancels a request still running.
class HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<net::RequestState> state);
    ~HttpRequest();
    HttpRequest(HttpRequest&&) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // What a routine awaits: set once the request is over, whatever the outcome.
    operator const Signal&() const;  // NOLINT(google-explicit-constructor): co_await request
    bool done() const;
    // Over, with a 2xx status and the whole body within its cap.
    bool ok() const { return done() && !isNetworkError() && !isHttpError(); }
    // No answer: refused, timed out, TLS refused, body too large, cancelled.
    bool isNetworkError() const;
    // An answer with a status of 400 or more.
    bool isHttpError() const;
    long status() const;
    const std::string& body() const;
    // Why it failed, for the log; empty when it did not.
    const std::string& error() const;

private:
    void Cancel();
    std::shared_ptr<net::RequestState> state_;
};

class HttpClient final : public FrameSystem {
public:
    // Every request names itself to the server as `userAgent` ("merge-idle/0.1.0").
    HttpClient(Runtime& runtime, std::string userAgent);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The most recently made client, or nullptr.
    static HttpClient* Current();

    HttpRequest Get(const std::string& url, const HttpOptions& options);
    // Moves every running request on as far as the sockets allow, without waiting.
    void Poll();
    size_t Running() const;

    void Advance(FramePhase phase) override;

private:
    friend class HttpRequest;
    void Cancel(net::RequestState& state);
    struct Impl;
    Runtime& runtime_;
    std::unique_ptr<Impl> impl_;
    HttpClient* previous_ = nullptr;
};

// A GET on the current client; with none, a request that has already failed.
HttpRequest HttpGet(const std::string& url, const HttpOptions& options = {});

}  // namespace mi
