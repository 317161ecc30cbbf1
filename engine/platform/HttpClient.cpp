/*
 * Runs each accepted request on its own thread with a blocking curl transfer, then posts the
 * answer to MainThreadQueue, where finish() joins the thread and calls `done`. The map of pending
 * requests ties these steps together: an entry owns its thread and callback until finish() or
 * joinAll() takes it out. A refused address takes the same path without a thread.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/MainThreadQueue.h"

namespace gallop {
namespace {

struct Pending {
    std::thread worker;
    HttpClient::Done done;
    bool cancelled = false;
};

struct State {
    std::mutex mutex; // guards `pending` against workers looking up nothing but their own entry
    std::map<HttpClient::RequestId, Pending> pending;
    HttpClient::RequestId nextId = 1;

    ~State() { joinAll(); }
    void joinAll() {
        // Entries are swapped out under the lock and joined outside it. Cancelled ones are
        // included, so this can last until the slowest transfer ends or times out.
        std::map<HttpClient::RequestId, Pending> all;
        {
            std::lock_guard lock(mutex);
            all.swap(pending);
        }
        // Their answers may still sit in the main thread's queue; with no entry left they go nowhere.
        for (auto& [id, p] : all)
            if (p.worker.joinable()) p.worker.join();
    }
};

State& state() {
    static State s;
    return s;
}

struct Body {
    std::string text;
    size_t cap;
    bool overflow = false;
};

// curl calls this for each piece of the body. Returning fewer bytes than offered makes it abort
// the transfer. With a cap of 4096 and 4000 bytes held, a piece of 96 still fits and one of 97
// sets `overflow`.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    if (body->text.size() + n > body->cap) {
        // Answers of unknown length are not held to MAXFILESIZE; stop reading here instead.
        body->overflow = true;
        return 0;
    }
    body->text.append(data, n);
    return n;
}

HttpAnswer perform(const HttpGet& request) {
    HttpAnswer answer;
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.error = "no curl handle";
        return answer;
    }
    Body body{{}, request.maxBytes};
    char errors[CURL_ERROR_SIZE] = {};
    const std::string agent = std::string(AppInfo::productName()) + "/" + AppInfo::version();
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    // Keeps curl from using signals for its timeouts, which is unsuitable in a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_easy_cleanup(curl);

    // Overflow is tested first because stopping in collect() also surfaces as a curl write error,
    // which would hide the real reason.
    if (body.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        answer.error = "answer larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // The buffer starts empty and curl may leave it so; the generic text for the code then
        // stands in.
        answer.error = errors[0] ? errors : curl_easy_strerror(code);
    } else if (answer.status < 200 || answer.status > 299) {
        answer.error = "HTTP " + std::to_string(answer.status);
    }
    // ok() looks only at `error`, so this must follow the checks above. A failed answer keeps its
    // status but has no body.
    if (answer.ok()) answer.body = std::move(body.text);
    return answer;
}

void finish(HttpClient::RequestId id, HttpAnswer answer) {
    Pending p;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        auto it = s.pending.find(id);
        if (it == s.pending.end()) return; // dropped by shutdown
        // Moved out and erased under the lock, then used after it is released, so `done` may
        // itself call get() or cancel() without deadlocking.
        p = std::move(it->second);
        s.pending.erase(it);
    }
    // Needed for cancelled requests too, since destroying a joinable std::thread terminates the
    // program. A refused request has no thread to join.
    if (p.worker.joinable()) p.worker.join(); // it posted this as its last act
    if (!p.cancelled && p.done) p.done(answer);
}

} // namespace

HttpClient::RequestId HttpClient::get(HttpGet request, Done done) {
    static std::once_flag curlReady;
    // Global setup has to be finished before any worker uses curl, and call_once makes later
    // requests skip it.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    MainThreadQueue::listen();

    State& s = state();
    std::lock_guard lock(s.mutex);
    const RequestId id = s.nextId++;
    // The entry exists before anything is posted, because finish() drops an answer whose id it
    // cannot find.
    Pending& p = s.pending[id];
    p.done = std::move(done);
    if (request.url.rfind("https://", 0) != 0) {
        // Refused here rather than by curl, so the reason is plain; still answered on a later frame.
        HttpAnswer refused;
        refused.error = "not an https address: " + request.url;
        MainThreadQueue::post([id, refused] { finish(id, refused); });
        return id;
    }
    p.worker = std::thread([id, request = std::move(request)] {
        HttpAnswer answer = perform(request);
        MainThreadQueue::post([id, answer = std::move(answer)]() mutable { finish(id, std::move(answer)); });
    });
    return id;
}

void HttpClient::cancel(RequestId id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.pending.find(id);
    if (it != s.pending.end()) {
        // The entry stays in the map because it still owns the running thread; finish() joins it
        // later and skips the callback. Clearing `done` releases what it captured right away. An
        // unknown or already delivered id changes nothing.
        it->second.cancelled = true;
        it->second.done = nullptr;
    }
}

size_t HttpClient::inFlight() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    size_t n = 0;
    // Cancelled entries linger until their worker is joined, so they are skipped: three started
    // and one cancelled gives 2.
    for (auto& [id, p] : s.pending) n += p.cancelled ? 0 : 1;
    return n;
}

void HttpClient::deliver() {
    MainThreadQueue::drain();
}

void HttpClient::shutdown() {
    state().joinAll();
}

} // namespace gallop
