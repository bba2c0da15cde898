#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

namespace varnok::test {

// A loopback TCP proxy in front of the test server that can play a paused server or a connection
// that breaks at a chosen moment, without touching the server the other tests share.
class TcpProxy {
public:
    TcpProxy(const QString &host, int port);
    ~TcpProxy();
    TcpProxy(const TcpProxy &) = delete;
    TcpProxy &operator=(const TcpProxy &) = delete;

    bool ok() const { return m_listener >= 0; }
    int port() const { return m_port; }

    // Forwards nothing more in either direction, as a paused server; new connections hang too.
    void stall() { m_stalled = true; }
    // Once a client sends bytes holding marker, they still reach the server, but nothing the
    // server answers on that connection reaches the client any more.
    void swallowRepliesAfter(const QByteArray &marker);
    // Closes every connection and refuses new ones, as a server that went away.
    void cutAll() { m_cut = true; }

private:
    void run();

    int m_listener = -1;
    int m_port = 0;
    QString m_host;
    int m_serverPort = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_stalled{false};
    std::atomic<bool> m_cut{false};
    std::mutex m_markerLock;
    QByteArray m_marker;
    std::thread m_thread;
};

}  // namespace varnok::test
