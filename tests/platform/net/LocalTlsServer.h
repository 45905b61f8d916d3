#pragma once
// A small HTTPS server on 127.0.0.1 for the tests, with a certificate it makes for itself when
// it starts: a fresh key and a self-signed certificate for 127.0.0.1 that no authority vouches
// for. It answers every request it can read with one fixed body; a client that refuses its
// certificate ends the handshake, and the server keeps the reason its TLS library gave.
//
//   LocalTlsServer server("1700000000");
//   HttpGet(server.Url("/api.php"));   // refused: the certificate proves nothing
//   server.CertificatePem();            // for a client told to trust it after all

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace mi::test {

class LocalTlsServer {
public:
    explicit LocalTlsServer(std::string body) : body_(std::move(body)) {
        // OpenSSL writes to the socket with write(), so a client that hung up would end the
        // whole test process with SIGPIPE instead of failing one request.
        ::signal(SIGPIPE, SIG_IGN);
        MakeCertificate();
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0) {
            throw std::runtime_error("LocalTlsServer: cannot listen on 127.0.0.1");
        }
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    ~LocalTlsServer() {
        stop_ = true;
        acceptor_.join();
        ::close(listen_);
        SSL_CTX_free(context_);
    }
    LocalTlsServer(const LocalTlsServer&) = delete;
    LocalTlsServer& operator=(const LocalTlsServer&) = delete;

    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    const std::string& CertificatePem() const { return certificatePem_; }

    // Waits (a few seconds at most) until `count` connections are over on the server's side
    // too: a client may be done with one before the server has read its last word.
    bool WaitForConnections(int count) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (finished_ < count) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Handshakes begun, those that ended with a request answered, and why the others failed.
    int Handshakes() const { return handshakes_; }
    int Answered() const { return answered_; }
    std::vector<std::string> Failures() const {
        std::lock_guard lock(mutex_);
        return failures_;
    }

private:
    struct KeyFree {
        void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    };
    struct CertFree {
        void operator()(X509* c) const { X509_free(c); }
    };

    static void Check(bool ok, const char* what) {
        if (!ok) throw std::runtime_error(std::string("LocalTlsServer: ") + what);
    }

    static void AddExtension(X509* cert, int nid, const char* value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        Check(ext != nullptr && X509_add_ext(cert, ext, -1) == 1, "certificate extension");
        X509_EXTENSION_free(ext);
    }

    // A P-256 key and a certificate for 127.0.0.1, valid from an hour ago for a day, signed
    // with its own key.
    void MakeCertificate() {
        std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
        Check(key != nullptr, "key");
        std::unique_ptr<X509, CertFree> cert(X509_new());
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert.get(), name);
        AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1");
        AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
        Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");

        context_ = SSL_CTX_new(TLS_server_method());
        Check(context_ != nullptr && SSL_CTX_use_certificate(context_, cert.get()) == 1 &&
                  SSL_CTX_use_PrivateKey(context_, key.get()) == 1,
              "context");
        BIO* pem = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(pem, cert.get());
        char* data = nullptr;
        const long size = BIO_get_mem_data(pem, &data);
        certificatePem_.assign(data, static_cast<size_t>(size));
        BIO_free(pem);
    }

    void AcceptLoop() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            Serve(fd);
            ::close(fd);
        }
    }

    // One connection at a time: the tests make one request at a time. A client that stops
    // talking is given up after two seconds.
    void Serve(int fd) {
        timeval limit{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        SSL* ssl = SSL_new(context_);
        SSL_set_fd(ssl, fd);
        ++handshakes_;
        ERR_clear_error();
        if (SSL_accept(ssl) != 1) {
            char reason[256] = "no reason given";
            if (const unsigned long e = ERR_get_error(); e != 0) ERR_error_string_n(e, reason, sizeof reason);
            std::lock_guard lock(mutex_);
            failures_.push_back(reason);
        } else {
            std::string request;
            char chunk[2048];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int n = SSL_read(ssl, chunk, sizeof chunk);
                if (n <= 0) break;
                request.append(chunk, static_cast<size_t>(n));
            }
            const std::string reply = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " +
                                      std::to_string(body_.size()) + "\r\n\r\n" + body_;
            if (SSL_write(ssl, reply.data(), static_cast<int>(reply.size())) > 0) ++answered_;
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        ++finished_;
    }

    std::string body_;
    std::string certificatePem_;
    SSL_CTX* context_ = nullptr;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> handshakes_{0};
    std::atomic<int> answered_{0};
    std::atomic<int> finished_{0};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::string> failures_;
};

}  // namespace mi::test
