// vorlanda-bench-delay-proxy: a TCP relay between the runner and a Firebird server on this
// machine that makes every request/response turn as slow as an office network makes it, and
// counts the turns.
//
//   vorlanda-bench-delay-proxy LISTEN_PORT SERVER_PORT DELAY_MS TURNS_FILE
//
// Listens on 127.0.0.1:LISTEN_PORT and relays each connection to 127.0.0.1:SERVER_PORT.
// DELAY_MS may be fractional (0.5) or 0 (counting only). TURNS_FILE holds the number of turns
// (the client sends, then the server answers) of all connections so far; it is written "0"
// once the port listens, and rewritten before each answer is passed on, so it is complete as
// soon as a client has its last answer. Runs until it is killed.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace {

// A socket or file descriptor, closed with its owner.
class OwnedFd {
public:
    explicit OwnedFd(int fd) : fd_(fd) {}
    OwnedFd(OwnedFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd() {
        if (fd_ >= 0)
            close(fd_);
    }
    int fd() const noexcept { return fd_; }

private:
    int fd_;
};

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The engine's client and server send each request and answer at once; a relay that waited
// to fill its segments would add delays of its own.
void NoDelay(const OwnedFd& socket) {
    const int on = 1;
    setsockopt(socket.fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool WriteAll(const OwnedFd& to, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = write(to.fd(), data, static_cast<size_t>(size));
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

class TurnCounter {
public:
    explicit TurnCounter(const char* path)
        : file_(open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644)) {}
    bool Ok() const { return file_.fd() >= 0; }
    // The count only grows, so its text never gets shorter and is simply written over.
    void Add(long long turns) {
        const std::lock_guard lock(mutex_);
        count_ += turns;
        const std::string text = std::to_string(count_) + "\n";
        if (pwrite(file_.fd(), text.data(), text.size(), 0) < 0)
            std::perror("turns file");
    }

private:
    OwnedFd file_;
    std::mutex mutex_;
    long long count_ = 0;
};

// Holds a request for the delay. A sleep ends late by the time the kernel takes to wake the
// thread (a tenth of a millisecond on this kind of virtual machine), so each sleep is made
// shorter by the lateness of the recent ones: requests are then held for the delay on average.
class Hold {
public:
    explicit Hold(std::chrono::nanoseconds delay) : delay_(delay) {}
    void operator()() {
        if (delay_ <= std::chrono::nanoseconds::zero())
            return;
        const auto start = std::chrono::steady_clock::now();
        const auto aim = std::max(delay_ - late_, std::chrono::nanoseconds::zero());
        std::this_thread::sleep_for(aim);
        late_ += (std::chrono::steady_clock::now() - start - aim - late_) / 8;
    }

private:
    std::chrono::nanoseconds delay_;
    std::chrono::nanoseconds late_{0};
};

// One connection, both ways. The delay is a whole round trip, held on the first bytes of each
// request: the client then waits for it once per turn, as it waits for a network's round trip,
// while the rest of a request split over several reads, requests sent without waiting for an
// answer and answers sent in several parts all follow without another delay, as they would
// through a network's pipe. A turn is counted when its first answer bytes arrive.
void Relay(OwnedFd client, OwnedFd server, std::chrono::nanoseconds delay, TurnCounter& turns) {
    // Without this the kernel lets every sleep run 50 microseconds over, on purpose.
    prctl(PR_SET_TIMERSLACK, 1UL);
    Hold hold(delay);
    pollfd fds[] = {{client.fd(), POLLIN, 0}, {server.fd(), POLLIN, 0}};
    bool clientSpokeLast = false;
    char buffer[64 * 1024];
    while (poll(fds, 2, -1) > 0) {
        const bool fromClient = (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        const OwnedFd& from = fromClient ? client : server;
        const OwnedFd& to = fromClient ? server : client;
        const ssize_t size = read(from.fd(), buffer, sizeof buffer);
        if (size <= 0)
            return;
        if (fromClient && !clientSpokeLast)
            hold();
        if (!fromClient && clientSpokeLast)
            turns.Add(1);
        clientSpokeLast = fromClient;
        if (!WriteAll(to, buffer, size))
            return;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s LISTEN_PORT SERVER_PORT DELAY_MS TURNS_FILE\n", argv[0]);
        return 2;
    }
    const int listenPort = std::atoi(argv[1]);
    const int serverPort = std::atoi(argv[2]);
    const auto delay = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double, std::milli>(std::atof(argv[3])));
    // A client that goes away mid-answer must end its relay, not the whole proxy.
    std::signal(SIGPIPE, SIG_IGN);

    const OwnedFd listener(socket(AF_INET, SOCK_STREAM, 0));
    const int on = 1;
    setsockopt(listener.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address = Loopback(listenPort);
    if (bind(listener.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener.fd(), 16) != 0) {
        std::perror("listen");
        return 1;
    }
    TurnCounter turns(argv[4]);
    if (!turns.Ok()) {
        std::perror(argv[4]);
        return 1;
    }
    turns.Add(0);

    for (;;) {
        OwnedFd client(accept(listener.fd(), nullptr, nullptr));
        if (client.fd() < 0)
            continue;
        OwnedFd server(socket(AF_INET, SOCK_STREAM, 0));
        const sockaddr_in upstream = Loopback(serverPort);
        if (connect(server.fd(), reinterpret_cast<const sockaddr*>(&upstream), sizeof upstream) !=
            0) {
            std::perror("connect to the server");
            continue;
        }
        NoDelay(client);
        NoDelay(server);
        std::thread(Relay, std::move(client), std::move(server), delay, std::ref(turns)).detach();
    }
}
