/*
 * Plays the far end of an HTTP exchange with plain sockets. One thread accepts connections and
 * hands each to a thread of its own, which reads the request's headers, looks its path up in the
 * table of replies and sends the answer in the manner chosen there. The test's thread and the
 * connection threads share that table, the hit counts and the recorded requests under one mutex,
 * while an atomic flag tells the loops to end. Replies should be set before the request is made,
 * since a path without one gets a 404.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the tests, on a port the system picks. Each path
// answers as the test says: a status and a body, sent at once or dripped a few bytes at a
// time, or a connection accepted and never answered. Every connection runs on its own
// thread; the server stops (closing whatever is still open) when it goes.
//
//   LocalHttpServer server;
//   server.Answer("/api.php", {200, "1700000000"});
//   HttpGet(server.Url("/api.php"));

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mi::test {

struct HttpReply {
    // Hang sends nothing, not even a status line. Drip sends the headers at once and only the body
    // slowly. NoLength sends everything but leaves out Content-Length, so the body ends where the
    // connection closes.
    enum class Way { AtOnce, Hang, Drip, NoLength };
    // Not explicit, so a test can pass {200, "1"} straight to Answer.
    HttpReply(int status, std::string body, Way way = Way::AtOnce, int dripMillis = 50)
        : status(status), body(std::move(body)), way(way), dripMillis(dripMillis) {}
    static HttpReply Redirect(std::string to) {
        HttpReply r(302, "");
        r.location = std::move(to);
        return r;
    }
    int status;
    std::string body;
    Way way;
    int dripMillis;        // between drips of two bytes
    std::string location;  // for a redirect
};

class LocalHttpServer {
public:
    LocalHttpServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for a free one; getsockname below reads back which it was.
        addr.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket listens and port_ is set. Clients that connect before the
        // first accept wait in the listen queue.
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        // Joined before the connections are collected, so no new thread can be added after the
        // swap below.
        acceptor_.join();
        ::close(listen_);
        std::vector<std::thread> open;
        {
            std::lock_guard lock(mutex_);
            // Taken out under the lock but joined without it: a connection thread needs the same
            // mutex to look up its reply, and joining while holding it would deadlock.
            open.swap(connections_);
        }
        for (std::thread& t : open) t.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void Answer(const std::string& path, HttpReply reply) {
        std::lock_guard lock(mutex_);
        // Replaces an earlier reply for the path. A request already being served goes on with the
        // copy it took.
        replies_.insert_or_assign(path, std::move(reply));
    }
    // Requests seen for a path so far.
    int Hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

    // The request line and headers of the latest request for a path ("" before the first).
    std::string LastRequest(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = lastRequests_.find(path);
        return it == lastRequests_.end() ? std::string() : it->second;
    }

private:
    void AcceptLoop() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // The 20 ms limit lets the loop look at stop_ again even when nobody connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            // Finished threads stay in the list until the destructor joins them.
            connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    // Sleeps in slices so a stopping server does not wait out a long hang or drip.
    bool Pause(int millis) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
        while (std::chrono::steady_clock::now() < end) {
            // False means the server is stopping, and callers give up their answer on it.
            if (stop_) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !stop_;
    }

    static bool SendAll(int fd, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // client that hung up into an error return, where SIGPIPE would end the test process.
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    void Serve(int fd) {
        std::string request;
        char chunk[2048];
        // Headers can arrive in several pieces, so the search runs over all that was received.
        // Reading stops at the blank line; a request body is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            request.append(chunk, static_cast<size_t>(n));
        }
        // In "GET /api.php HTTP/1.1" the first space is at 3, so the path starts at 4 and runs 8
        // characters to the space at 12.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        HttpReply reply(404, "not here");
        {
            std::lock_guard lock(mutex_);
            ++hits_[path];
            lastRequests_[path] = request;
            // Copied so the lock is released before sending; a hanging reply would otherwise block
            // Answer and Hits for as long as it lasts.
            if (auto it = replies_.find(path); it != replies_.end()) reply = it->second;
        }
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nConnection: close\r\n";
        if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
        if (reply.way != HttpReply::Way::NoLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        head += "\r\n";
        switch (reply.way) {
            case HttpReply::Way::Hang:
                // Pause returns false only once the server stops, so the connection stays open and
                // silent until then.
                while (Pause(20)) {
                }
                break;
            case HttpReply::Way::Drip:
                if (!SendAll(fd, head)) break;
                for (size_t i = 0; i < reply.body.size(); i += 2) {
                    // Ends early when the server stops or the client is gone. A body of 40 bytes
                    // at 60 ms makes 20 pauses, about 1.2 seconds.
                    if (!Pause(reply.dripMillis) || !SendAll(fd, reply.body.substr(i, 2))) break;
                }
                break;
            case HttpReply::Way::AtOnce:
            case HttpReply::Way::NoLength:
                SendAll(fd, head + reply.body);
                break;
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    // Guards the containers below; mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::map<std::string, HttpReply> replies_;
    std::map<std::string, int> hits_;
    std::map<std::string, std::string> lastRequests_;
};

}  // namespace mi::test
