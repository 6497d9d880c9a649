/*
 * Generates a P-256 key, wraps it in a certificate signed by that same key and writes both as PEM.
 * The constructor does everything in one pass. Made turns true only after both PEM writes succeed,
 * so check it before using the paths.
 */
#include "tests/services/SelfSignedCertificate.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace brackenkit::gameservices::testing {

namespace {

// `cert` serves as issuer and subject alike. X509_add_ext stores a copy, so the extension is freed
// here whether or not it was added.
bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) return false;
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate(const std::string& folder)
    : CertFile(folder + "/cert.pem"), KeyFile(folder + "/key.pem") {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (key == nullptr || cert == nullptr) return;
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting a minute in the past keeps the certificate valid for a peer whose clock runs
    // slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    const bool extended =
        AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
        AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
        AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
    // The signature covers the fields set above, so signing comes last. X509_sign returns the
    // signature's size, or 0 on failure.
    if (extended && X509_sign(cert, key, EVP_sha256()) > 0) {
        FILE* certOut = std::fopen(CertFile.c_str(), "w");
        FILE* keyOut = std::fopen(KeyFile.c_str(), "w");
        if (certOut && keyOut)
            Made = PEM_write_X509(certOut, cert) == 1 &&
                   PEM_write_PrivateKey(keyOut, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (certOut) std::fclose(certOut);
        if (keyOut) std::fclose(keyOut);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
}

}  // namespace brackenkit::gameservices::testing
