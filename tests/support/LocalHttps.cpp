/*
 * Runs three HTTP servers on loopback threads plus one mute socket, so a client's handling of
 * certificates, redirects, stalls and oversized bodies can be tested without a network. The start
 * function makes throwaway certificates with the openssl command, gives all three servers the same
 * routes, then opens the ports; a failure at any step returns null and the destructor clears up
 * what exists. Handlers run on server threads and share the answer and the stop flag with the
 * test's thread under one mutex. Without cpp-httplib, stubs take its place and starting always
 * fails.
 */
#include "support/LocalHttps.h"

#ifdef GALLOP_HAVE_HTTPLIB
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace gallop::test {

#ifdef GALLOP_HAVE_HTTPLIB

struct LocalHttps::Impl {
    std::filesystem::path dir;
    std::unique_ptr<httplib::SSLServer> trusted, self;
    std::unique_ptr<httplib::Server> plain;
    int trustedPort = 0, selfPort = 0, plainPort = 0, silentPort = 0;
    int silentSocket = -1;
    std::thread threads[3];
    // Guards stopping, versionStatus and versionBody; the ports and servers are set during start
    // and not changed after it.
    std::mutex mutex;
    std::condition_variable release;
    bool stopping = false;
    int versionStatus = 200;
    std::string versionBody = "1.2.4\n";
};

namespace {

// True only on exit status 0, so a chain of these joined by && stops at the first command that
// fails. The output is discarded.
bool sh(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The handlers keep a reference to impl, so it must outlive the server threads; the destructor
// joins them before impl goes.
void routes(httplib::Server& s, LocalHttps::Impl& impl) {
    s.Get("/get_version.php", [&impl](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(impl.mutex);
        res.status = impl.versionStatus;
        // Another package name, or none, gets "0.0.0", still with the status set for the test.
        res.set_content(req.get_param_value("package") == "io.gallop.trails" ? impl.versionBody : "0.0.0",
                        "text/plain");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("boom", "text/plain");
    });
    s.Get("/stall", [&impl](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(impl.mutex);
        // Waiting releases the mutex, so other requests are still answered meanwhile. The
        // destructor ends the wait early through stopping; otherwise "late" goes out after 20
        // seconds.
        impl.release.wait_for(lock, std::chrono::seconds(20), [&] { return impl.stopping; });
        res.set_content("late", "text/plain");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(10 * 1024 * 1024, 'x'), "text/plain");
    });
    s.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
        // No length given: the client must stop reading at its cap by itself.
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            const std::string chunk(64 * 1024, 'y');
            // A write that fails once the client has gone returns false, which ends the response;
            // nothing else does.
            return sink.write(chunk.data(), chunk.size());
        });
    });
    s.Get("/to-http", [&impl](const httplib::Request&, httplib::Response& res) {
        // The target carries no package parameter, so a client that did follow it down to plain
        // http would read "0.0.0".
        res.set_redirect("http://127.0.0.1:" + std::to_string(impl.plainPort) + "/get_version.php");
    });
    s.Get("/to-https", [](const httplib::Request&, httplib::Response& res) {
        // A relative target keeps the scheme, host and port of the request, so from the trusted
        // server it stays on https and gives the version answer.
        res.set_redirect("/get_version.php?package=io.gallop.trails");
    });
}

// Binding before the thread starts means the port is known on return. The wait makes sure the
// server is listening by then, both for the first request and for a later stop().
template <class S> void serve(S& server, std::thread& thread, int& port) {
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

std::unique_ptr<LocalHttps> LocalHttps::start(std::string& why) {
    auto out = std::unique_ptr<LocalHttps>(new LocalHttps);
    out->impl_ = std::make_unique<Impl>();
    Impl& impl = *out->impl_;
    impl.dir = std::filesystem::temp_directory_path() / ("gallop-https-" + std::to_string(::getpid()));
    std::filesystem::create_directories(impl.dir);
    const std::string d = impl.dir.string() + "/";
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // openssl reads it. The leaf names only the IP address, which is why the same server reached
    // as localhost fails the host check.
    std::ofstream(d + "leaf.ext") << "subjectAltName=IP:127.0.0.1\n";
    // Order matters: the CA and the leaf's signing request must both exist before the third
    // command signs one with the other. The last certificate stands apart, signed by its own key,
    // so trusting ca.pem does not cover it.
    const bool made =
        sh("openssl req -x509" + ec + " -keyout " + d + "ca.key -out " + d +
           "ca.pem -days 2 -subj /CN=GallopTestCA -addext basicConstraints=critical,CA:TRUE"
           " -addext keyUsage=critical,keyCertSign") &&
        sh("openssl req" + ec + " -keyout " + d + "leaf.key -out " + d + "leaf.csr -subj /CN=127.0.0.1") &&
        sh("openssl x509 -req -in " + d + "leaf.csr -CA " + d + "ca.pem -CAkey " + d +
           "ca.key -CAcreateserial" + " -out " + d + "leaf.pem -days 2 -extfile " + d + "leaf.ext") &&
        sh("openssl req -x509" + ec + " -keyout " + d + "self.key -out " + d +
           "self.pem -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1");
    if (!made) {
        why = "the openssl command could not make the test certificates";
        return nullptr;
    }
    out->caFile_ = d + "ca.pem";

    impl.trusted = std::make_unique<httplib::SSLServer>((d + "leaf.pem").c_str(), (d + "leaf.key").c_str());
    impl.self = std::make_unique<httplib::SSLServer>((d + "self.pem").c_str(), (d + "self.key").c_str());
    impl.plain = std::make_unique<httplib::Server>();
    if (!impl.trusted->is_valid() || !impl.self->is_valid()) {
        why = "cpp-httplib would not take the test certificates";
        return nullptr;
    }
    for (httplib::Server* s : {static_cast<httplib::Server*>(impl.trusted.get()),
                               static_cast<httplib::Server*>(impl.self.get()), impl.plain.get()})
        routes(*s, impl);
    serve(*impl.trusted, impl.threads[0], impl.trustedPort);
    serve(*impl.self, impl.threads[1], impl.selfPort);
    serve(*impl.plain, impl.threads[2], impl.plainPort);

    // Listens and never accepts: the kernel completes the TCP handshake, then nothing more comes.
    impl.silentSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // Port 0 from the zeroed address lets the kernel pick a free one, and getsockname reads back
    // which. If socket() failed, bind fails on -1 and lands here too.
    if (::bind(impl.silentSocket, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(impl.silentSocket, 8) != 0 ||
        ::getsockname(impl.silentSocket, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        why = "no silent socket";
        return nullptr;
    }
    impl.silentPort = ntohs(addr.sin_port);
    return out;
}

// Also runs when start gives up halfway, hence the checks for null servers, unstarted threads and
// a socket still at -1.
LocalHttps::~LocalHttps() {
    if (!impl_) return;
    {
        // Set under the mutex so a stalled handler cannot check the flag, miss the notify and then
        // sleep on. Releasing it first keeps the joins below from waiting out its 20 seconds.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->release.notify_all();
    for (httplib::Server* s : {static_cast<httplib::Server*>(impl_->trusted.get()),
                               static_cast<httplib::Server*>(impl_->self.get()), impl_->plain.get()})
        if (s) s->stop();
    for (auto& t : impl_->threads)
        if (t.joinable()) t.join();
    if (impl_->silentSocket >= 0) ::close(impl_->silentSocket);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(impl_->dir, ignored);
}

// Takes effect from the next request; the lock keeps a handler from seeing the new status with the
// old body.
void LocalHttps::setVersionAnswer(int status, std::string body) {
    std::lock_guard lock(impl_->mutex);
    impl_->versionStatus = status;
    impl_->versionBody = std::move(body);
}

std::string LocalHttps::trusted(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(impl_->trustedPort) + path;
}
std::string LocalHttps::wrongHost(const std::string& path) const {
    return "https://localhost:" + std::to_string(impl_->trustedPort) + path;
}
std::string LocalHttps::selfSigned(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(impl_->selfPort) + path;
}
std::string LocalHttps::silent() const {
    return "https://127.0.0.1:" + std::to_string(impl_->silentPort) + "/get_version.php";
}

#else

// Left empty, but it must be a complete type for unique_ptr to destroy it. As start only returns
// null here, callers have to check for that before using the other methods.
struct LocalHttps::Impl {};
std::unique_ptr<LocalHttps> LocalHttps::start(std::string& why) {
    why = "built without cpp-httplib";
    return nullptr;
}
LocalHttps::~LocalHttps() = default;
std::string LocalHttps::trusted(const std::string&) const {
    return {};
}
std::string LocalHttps::wrongHost(const std::string&) const {
    return {};
}
std::string LocalHttps::selfSigned(const std::string&) const {
    return {};
}
std::string LocalHttps::silent() const {
    return {};
}
void LocalHttps::setVersionAnswer(int, std::string) {}

#endif

} // namespace gallop::test
