// HTTPS servers of a test's own on 127.0.0.1: one with a certificate from a CA made at test time
// (the client trusts that CA), one with a self-signed certificate, a plain http one to redirect
// to, and a socket that takes connections and never speaks.
#pragma once

#include <memory>
#include <string>

namespace gallop::test {

class LocalHttps {
public:
    // Null, with the reason in `why`, when the servers cannot be set up here.
    static std::unique_ptr<LocalHttps> start(std::string& why);
    ~LocalHttps();

    const std::string& caFile() const { return caFile_; }
    // https://127.0.0.1:PORT on the trusted server.
    std::string trusted(const std::string& path) const;
    // The same server by a name its certificate does not carry.
    std::string wrongHost(const std::string& path) const;
    std::string selfSigned(const std::string& path) const;
    std::string silent() const; // TCP accepted, no TLS answer ever

    struct Impl;

private:
    LocalHttps() = default;
    std::unique_ptr<Impl> impl_;
    std::string caFile_;
};

} // namespace gallop::test
