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
    // What /get_version.php answers from now on (by default 200 with "1.2.4\n").
    void setVersionAnswer(int status, std::string body);
    // Scheme, host and port of the trusted server, for a service address.
    std::string trustedBase() const { return trusted(""); }
    std::string selfSignedBase() const { return selfSigned(""); }

    struct Impl;

private:
    LocalHttps() = default;
    std::unique_ptr<Impl> impl_;
    std::string caFile_;
};

} // namespace gallop::test
