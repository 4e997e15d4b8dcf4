// A certificate authority made for one test, and a server certificate it signed, so HTTPS can
// be tested on loopback with verification on. Keys and certificates are PEM files in a fresh
// temporary folder that goes away with the object.
#pragma once

#include <string>
#include <vector>

namespace testkit {

class TestCa {
public:
    // `subjectAltNames` in OpenSSL's notation, e.g. "IP:127.0.0.1", "DNS:localhost".
    explicit TestCa(std::vector<std::string> subjectAltNames = {"IP:127.0.0.1", "DNS:localhost"});
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    const std::string& folder() const { return folder_; }
    // The authority's certificate: what a client must trust.
    const std::string& caCertFile() const { return caCertFile_; }
    const std::string& serverCertFile() const { return serverCertFile_; }
    const std::string& serverKeyFile() const { return serverKeyFile_; }

private:
    std::string folder_;
    std::string caCertFile_;
    std::string serverCertFile_;
    std::string serverKeyFile_;
};

}  // namespace testkit
