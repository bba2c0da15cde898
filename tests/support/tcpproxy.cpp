#include "tests/support/tcpproxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace varnok::test {

namespace {

struct Pair {
    int client = -1;
    int server = -1;
    bool swallowing = false;  // the server's answers no longer reach the client
};

int connectTo(const QString &host, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, host.toLatin1().constData(), &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void closePair(Pair &pair)
{
    ::close(pair.client);
    ::close(pair.server);
    pair.client = pair.server = -1;
}

}  // namespace

TcpProxy::TcpProxy(const QString &host, int port) : m_host(host), m_serverPort(port)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

TcpProxy::~TcpProxy()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

void TcpProxy::swallowRepliesAfter(const QByteArray &marker)
{
    const std::lock_guard lock(m_markerLock);
    m_marker = marker;
}

void TcpProxy::run()
{
    std::vector<Pair> pairs;
    char buffer[65536];
    while (!m_stop) {
        if (m_cut) {
            for (Pair &pair : pairs)
                closePair(pair);
            pairs.clear();
        }
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
        const bool stalled = m_stalled;
        if (!stalled) {
            for (const Pair &pair : pairs) {
                watched.push_back({pair.client, POLLIN, 0});
                watched.push_back({pair.server, POLLIN, 0});
            }
        }
        const size_t polledPairs = stalled ? 0 : pairs.size();
        if (::poll(watched.data(), watched.size(), 50) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            const int server = client >= 0 && !m_cut ? connectTo(m_host, m_serverPort) : -1;
            if (server >= 0)
                pairs.push_back({client, server});
            else if (client >= 0)
                ::close(client);
        }
        if (stalled)
            continue;
        QByteArray marker;
        {
            const std::lock_guard lock(m_markerLock);
            marker = m_marker;
        }
        for (size_t i = 0; i < polledPairs; ++i) {
            Pair &pair = pairs[i];
            for (const bool fromClient : {true, false}) {
                const short events = watched[1 + 2 * i + (fromClient ? 0 : 1)].revents;
                if (pair.client < 0 || !(events & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const int from = fromClient ? pair.client : pair.server;
                const ssize_t got = ::read(from, buffer, sizeof buffer);
                if (got <= 0) {
                    closePair(pair);
                    continue;
                }
                if (fromClient) {
                    if (!marker.isEmpty() && QByteArray::fromRawData(buffer, got).contains(marker))
                        pair.swallowing = true;
                    ::send(pair.server, buffer, static_cast<size_t>(got), MSG_NOSIGNAL);
                } else if (!pair.swallowing) {
                    ::send(pair.client, buffer, static_cast<size_t>(got), MSG_NOSIGNAL);
                }
            }
        }
        std::erase_if(pairs, [](const Pair &pair) { return pair.client < 0; });
    }
    for (Pair &pair : pairs)
        closePair(pair);
}

}  // namespace varnok::test
