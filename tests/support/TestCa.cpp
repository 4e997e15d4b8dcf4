/*
 * Builds a throwaway chain of two P-256 certificates with OpenSSL and writes the PEM files that a
 * TLS server and its client load. The constructor makes the authority first, because the server
 * certificate takes its issuer name and key identifier from it and is signed with its key. For
 * both, makeCertificate fills the common fields, addExtension adds what the role needs, and
 * signing comes last because the signature covers all of it. The authority's private key stays in
 * memory and goes when the constructor returns, so no further certificate can be signed with it.
 */
#include "support/TestCa.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace testkit {
namespace {

// Lets a unique_ptr release an OpenSSL object with its matching free function, which is a template
// argument, so the deleter holds no state.
template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* object) const {
        Free(object);
    }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO_free_all>>;

void require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test CA: ") + what);
}

KeyPtr makeKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    require(key != nullptr, "key generation failed");
    return key;
}

// `value` is in OpenSSL's configuration syntax, such as "critical,CA:TRUE". The context supplies
// the certificates that "hash" and "keyid:always" are worked out from, so the public keys must be
// set before this is called.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    require(extension != nullptr, "bad certificate extension");
    const int added = X509_add_ext(cert, extension, -1);
    // X509_add_ext stores a copy, so this one is freed here, before the check below can throw.
    X509_EXTENSION_free(extension);
    require(added == 1, "cannot add certificate extension");
}

// A certificate for `key` named `commonName`, valid from an hour ago for a day; self-signed when
// `issuer` is null. The caller adds its own extensions and signs it.
CertPtr makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer) {
    CertPtr cert(X509_new());
    require(cert != nullptr, "X509_new failed");
    // The version field counts from zero: 2 means X.509 version 3, the one that has extensions.
    X509_set_version(cert.get(), 2);

    unsigned char serial[16];
    require(RAND_bytes(serial, sizeof serial) == 1, "no random serial");
    serial[0] &= 0x7f;  // keep the serial positive
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    require(number != nullptr && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get())) != nullptr,
            "cannot set serial");
    BN_free(number);

    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    require(X509_set_pubkey(cert.get(), key) == 1, "cannot set public key");

    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Ulvet tests"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    // A self-signed certificate is its own issuer, so its subject name must be filled in before
    // this point to be copied.
    X509* signer = issuer ? issuer : cert.get();
    require(X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)) == 1, "cannot set issuer");

    // This order matters for the self-signed case: the authority key identifier is taken from the
    // issuer's subject key identifier, here the one just added.
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    return cert;
}

// X509_sign returns the signature's size, and 0 on failure, hence the test for more than zero.
void sign(X509* cert, EVP_PKEY* key) {
    require(X509_sign(cert, key, EVP_sha256()) > 0, "signing failed");
}

void writeCertificate(const std::string& path, X509* cert) {
    BioPtr out(BIO_new_file(path.c_str(), "w"));
    require(out != nullptr && PEM_write_bio_X509(out.get(), cert) == 1, "cannot write certificate");
}

void writeKey(const std::string& path, EVP_PKEY* key) {
    BioPtr out(BIO_new_file(path.c_str(), "w"));
    require(out != nullptr &&
                PEM_write_bio_PrivateKey(out.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
            "cannot write key");
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ",") + part;
    return text;
}

}  // namespace

TestCa::TestCa(std::vector<std::string> subjectAltNames) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ulvet-ca-XXXXXX").string();
    // mkdtemp overwrites the X's in the buffer, so `pattern` holds the real folder name
    // afterwards.
    require(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
    folder_ = pattern;
    caCertFile_ = folder_ + "/ca.pem";
    serverCertFile_ = folder_ + "/server.pem";
    serverKeyFile_ = folder_ + "/server-key.pem";

    KeyPtr caKey = makeKey();
    CertPtr ca = makeCertificate(caKey.get(), "Ulvet test CA", nullptr);
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    sign(ca.get(), caKey.get());

    KeyPtr serverKey = makeKey();
    CertPtr server = makeCertificate(serverKey.get(), "Ulvet loopback server", ca.get());
    addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    // An empty list leaves the extension out, which gives a certificate that names no host.
    if (!subjectAltNames.empty())
        addExtension(server.get(), ca.get(), NID_subject_alt_name, joined(subjectAltNames));
    sign(server.get(), caKey.get());

    writeCertificate(caCertFile_, ca.get());
    writeCertificate(serverCertFile_, server.get());
    writeKey(serverKeyFile_, serverKey.get());
}

TestCa::~TestCa() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace testkit
