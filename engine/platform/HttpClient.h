// One HTTPS GET at a time per caller, over libcurl on a worker thread; the answer comes back on
// the main thread, at the input step of a later frame, so a slow or broken server never holds a
// frame. Only https is spoken, also after a redirect; the peer's certificate and host name are
// always verified; the connection must stand within 2 s and the whole answer arrive within 3 s;
// the body is capped at a few KiB, since nothing the game asks for is larger.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gallop {

struct HttpAnswer {
    long status = 0;   // the HTTP status of the final answer; 0 when none came
    std::string body;  // at most HttpGet::maxBytes
    std::string error; // empty when a 2xx answer arrived whole; otherwise why not
    bool ok() const { return error.empty(); }
};

struct HttpGet {
    std::string url;
    // An extra trust anchor (a PEM file) instead of the system's store; for a test's own server.
    std::string caFile;
    long connectTimeoutMs = 2000;
    long totalTimeoutMs = 3000;
    size_t maxBytes = 4096;
};

class HttpClient {
public:
    using RequestId = uint64_t;
    using Done = std::function<void(const HttpAnswer&)>;

    // Starts the request and returns at once; `done` runs later on the main thread, exactly once,
    // unless the request is cancelled first. A url that is not https fails without a request.
    static RequestId get(HttpGet request, Done done);
    // `done` of that request will not run (its owner is going away); the worker finishes alone.
    static void cancel(RequestId id);
    // Requests started and not yet delivered or cancelled.
    static size_t inFlight();
    // Runs `done` of every finished request (and whatever else waits in the main thread's queue).
    // The frame does it at its input step; tests may call it directly.
    static void deliver();
    // Waits for every worker and drops undelivered answers (shutdown, tests).
    static void shutdown();
};

} // namespace gallop
