#include "Chat/ChatTls.h"

#include "Tests/Support/TestServer.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <gloox/client.h>
#include <gloox/connectionlistener.h>
#include <gnutls/gnutls.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <vector>

using namespace velloquin;

// The test stands between the XMPP library and GnuTLS, to count the certificate credentials that live, to see which
// of them hold the trust anchor, and to catch any call on a session that GnuTLS has freed already.
namespace {

struct Credentials {
    std::set<gnutls_certificate_credentials_t> live;
    std::set<gnutls_certificate_credentials_t> anchored;
};

Credentials& credentials()
{
    static Credentials counted;
    return counted;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int gnutls_certificate_allocate_credentials(gnutls_certificate_credentials_t* made)
{
    static const auto allocate =
        next<int (*)(gnutls_certificate_credentials_t*)>("gnutls_certificate_allocate_credentials");
    const int result = allocate(made);
    if (result == 0)
        credentials().live.insert(*made);
    return result;
}

extern "C" void gnutls_certificate_free_credentials(gnutls_certificate_credentials_t freed)
{
    static const auto release = next<void (*)(gnutls_certificate_credentials_t)>("gnutls_certificate_free_credentials");
    credentials().live.erase(freed);
    credentials().anchored.erase(freed);
    release(freed);
}

extern "C" int gnutls_certificate_set_x509_trust_file(gnutls_certificate_credentials_t into, const char* file,
                                                      gnutls_x509_crt_fmt_t format)
{
    static const auto load = next<int (*)(gnutls_certificate_credentials_t, const char*, gnutls_x509_crt_fmt_t)>(
        "gnutls_certificate_set_x509_trust_file");
    const int loaded = load(into, file, format);
    if (loaded > 0)
        credentials().anchored.insert(into);
    return loaded;
}

namespace {

/// The sessions that were freed and not handed out again, the calls under way in each, and what was asked of
/// sessions that it was unsafe to ask.
struct Sessions {
    std::set<gnutls_session_t> freed;
    std::map<gnutls_session_t, std::vector<std::string>> busy;
    std::vector<std::string> misuses;
};

Sessions& sessions()
{
    static Sessions tracked;
    return tracked;
}

/// Whether the session may be used; a freed one is noted and kept from GnuTLS, which would touch freed memory.
bool sound(gnutls_session_t session, const char* call)
{
    if (!sessions().freed.contains(session))
        return true;
    sessions().misuses.push_back(call);
    return false;
}

/// Marks a call into GnuTLS on a session while it runs.
class Busy {
public:
    Busy(gnutls_session_t session, const char* call) : session_(session) { sessions().busy[session].push_back(call); }
    ~Busy()
    {
        auto& calls = sessions().busy[session_];
        calls.pop_back();
        if (calls.empty())
            sessions().busy.erase(session_);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    gnutls_session_t session_;
};

} // namespace

extern "C" int gnutls_init(gnutls_session_t* made, unsigned int flags)
{
    static const auto init = next<int (*)(gnutls_session_t*, unsigned int)>("gnutls_init");
    const int result = init(made, flags);
    if (result == 0)
        sessions().freed.erase(*made); // the allocator may hand a freed address out again
    return result;
}

extern "C" void gnutls_deinit(gnutls_session_t session)
{
    static const auto deinit = next<void (*)(gnutls_session_t)>("gnutls_deinit");
    if (!sound(session, "gnutls_deinit"))
        return;
    if (const auto busy = sessions().busy.find(session); busy != sessions().busy.end()) {
        // Freed from inside a call on it, which would go on with the freed state. Kept, to tell of it.
        sessions().misuses.push_back("gnutls_deinit inside " + busy->second.back());
        return;
    }
    deinit(session); // which calls some of the functions below on the session while it still stands
    sessions().freed.insert(session);
}

extern "C" int gnutls_bye(gnutls_session_t session, gnutls_close_request_t how)
{
    static const auto bye = next<int (*)(gnutls_session_t, gnutls_close_request_t)>("gnutls_bye");
    const Busy busy(session, "gnutls_bye");
    return sound(session, "gnutls_bye") ? bye(session, how) : GNUTLS_E_INVALID_SESSION;
}

extern "C" int gnutls_handshake(gnutls_session_t session)
{
    static const auto handshake = next<int (*)(gnutls_session_t)>("gnutls_handshake");
    const Busy busy(session, "gnutls_handshake");
    return sound(session, "gnutls_handshake") ? handshake(session) : GNUTLS_E_INVALID_SESSION;
}

extern "C" ssize_t gnutls_record_send(gnutls_session_t session, const void* data, size_t size)
{
    static const auto send = next<ssize_t (*)(gnutls_session_t, const void*, size_t)>("gnutls_record_send");
    const Busy busy(session, "gnutls_record_send");
    return sound(session, "gnutls_record_send") ? send(session, data, size) : GNUTLS_E_INVALID_SESSION;
}

extern "C" ssize_t gnutls_record_recv(gnutls_session_t session, void* data, size_t size)
{
    static const auto receive = next<ssize_t (*)(gnutls_session_t, void*, size_t)>("gnutls_record_recv");
    const Busy busy(session, "gnutls_record_recv");
    return sound(session, "gnutls_record_recv") ? receive(session, data, size) : GNUTLS_E_INVALID_SESSION;
}

extern "C" void gnutls_db_remove_session(gnutls_session_t session)
{
    static const auto remove = next<void (*)(gnutls_session_t)>("gnutls_db_remove_session");
    if (sound(session, "gnutls_db_remove_session"))
        remove(session);
}

extern "C" void gnutls_credentials_clear(gnutls_session_t session)
{
    static const auto clear = next<void (*)(gnutls_session_t)>("gnutls_credentials_clear");
    if (sound(session, "gnutls_credentials_clear"))
        clear(session);
}

namespace {

constexpr const char* kAnchor = "/etc/ssl/certs/ca-certificates.crt";

/// A loopback port that refuses connections: bound, never listening.
class RefusingPort {
public:
    RefusingPort()
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(socket_); }
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

/// What a loopback server does once the client has asked for TLS and sent its first handshake record.
enum class Break {
    Garbage,    ///< answers with bytes that are no TLS record
    FatalAlert, ///< answers with a fatal handshake alert, as a server that gives up would
    Close,      ///< closes the connection
};

/// A loopback XMPP server that accepts one client, offers TLS, agrees to it, and then breaks the handshake.
class BreakingServer {
public:
    explicit BreakingServer(Break how)
    {
        listening_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listening_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        serving_ = std::thread([this, how] { serve(how); });
    }
    ~BreakingServer()
    {
        ::shutdown(listening_, SHUT_RDWR); // ends an accept that no client came to
        serving_.join();
        ::close(listening_);
    }
    int port() const { return port_; }
    /// The client came as far as its first handshake record.
    bool brokeAHandshake() const { return broke_; }

private:
    void serve(Break how)
    {
        const int peer = ::accept(listening_, nullptr, nullptr);
        if (peer < 0)
            return;
        timeval patience{.tv_sec = 20, .tv_usec = 0}; // a client that stalls fails the test rather than hanging it
        ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        std::string heard;
        // The XML declaration and the stream's opening tag.
        if (readUntil(peer, heard, [](const std::string& text) { return std::ranges::count(text, '>') >= 2; })) {
            send(peer, "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                       "xmlns:stream='http://etherx.jabber.org/streams' id='broken' from='localhost' version='1.0'>"
                       "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls>"
                       "</stream:features>");
            heard.clear();
            if (readUntil(peer, heard, [](const std::string& text) { return text.find("/>") != std::string::npos; })) {
                send(peer, "<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
                heard.clear();
                // A record's header: type, version, and the length of what follows.
                if (readUntil(peer, heard, [](const std::string& text) { return text.size() >= 5; }) &&
                    heard[0] == 0x16) {
                    broke_ = true;
                    if (how == Break::Garbage)
                        send(peer, "HTTP/1.1 400 Bad Request\r\n\r\n");
                    else if (how == Break::FatalAlert)
                        send(peer, std::string("\x15\x03\x03\x00\x02\x02\x28", 7));
                }
            }
        }
        ::close(peer);
    }

    static bool readUntil(int peer, std::string& heard, const std::function<bool(const std::string&)>& enough)
    {
        char buffer[4096];
        while (!enough(heard)) {
            const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            heard.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }

    static void send(int peer, const std::string& text) { ::send(peer, text.data(), text.size(), MSG_NOSIGNAL); }

    int listening_ = -1;
    int port_ = 0;
    std::atomic<bool> broke_ = false;
    std::thread serving_;
};

/// A session of the test's own, kept for the life of the process as the game keeps its own: one that is deleted
/// leaves its credentials behind.
ChatTls& newSession(const std::string& host = "127.0.0.1", const std::string& anchor = kAnchor)
{
    static auto* const sessions = new std::vector<std::unique_ptr<ChatTls>>;
    sessions->push_back(std::make_unique<ChatTls>(host, anchor));
    return *sessions->back();
}

std::unique_ptr<gloox::Client> clientOf(ChatTls& tls, const std::string& server, int port, const std::string& jid = "",
                                        const std::string& password = "session")
{
    auto client =
        std::make_unique<gloox::Client>(gloox::JID(jid.empty() ? "7@" + server + "/TivroClient" : jid), password);
    client->setTls(gloox::TLSRequired);
    client->setCompression(false);
    if (!server.empty())
        client->setServer(server);
    if (port > 0)
        client->setPort(port);
    client->setEncryptionImpl(tls.lendTo(*client));
    return client;
}

/// How a client's connection went, as its listener heard.
struct Outcome final : gloox::ConnectionListener {
    void onConnect() override { loggedIn = true; }
    void onDisconnect(gloox::ConnectionError error) override { ended = error; }
    bool onTLSConnect(const gloox::CertInfo& info) override
    {
        certificate = info.status;
        return info.status == gloox::CertOk;
    }

    bool loggedIn = false;
    std::optional<gloox::ConnectionError> ended;
    std::optional<int> certificate;
};

/// Lets the client read until it has logged in or its connection has ended, for at most half a minute.
void runUntilSettled(gloox::Client& client, const Outcome& outcome)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!outcome.loggedIn && !outcome.ended && std::chrono::steady_clock::now() < deadline)
        client.recv(100'000);
}

/// Counts only what the test makes.
struct ChatTlsTest : testing::Test {
    std::set<gnutls_certificate_credentials_t> made() const
    {
        std::set<gnutls_certificate_credentials_t> made;
        for (const auto live : credentials().live)
            if (!before.contains(live))
                made.insert(live);
        return made;
    }
    bool madeHoldTheAnchor() const
    {
        return std::ranges::all_of(made(), [](auto live) { return credentials().anchored.contains(live); });
    }

    const std::set<gnutls_certificate_credentials_t> before = credentials().live;
};

TEST_F(ChatTlsTest, ManyConnectionAttemptsKeepOneSetOfCredentialsThatHoldsTheAnchor)
{
    const RefusingPort refusing;
    ChatTls& tls = newSession();
    ASSERT_EQ(made().size(), 1u);

    // No host to reach, as in a game whose data names none; then a host that refuses, which makes the library clean
    // the session up and replace its credentials.
    for (const auto& [server, port] : {std::pair<std::string, int>{"", 0}, {"127.0.0.1", refusing.port()}}) {
        for (int attempt = 0; attempt < 25; ++attempt) {
            auto client = clientOf(tls, server, port);
            EXPECT_FALSE(client->connect(false)) << server;
            client->disconnect();
        }
        EXPECT_EQ(made().size(), 1u) << server;
        EXPECT_TRUE(madeHoldTheAnchor()) << server;
    }
}

TEST_F(ChatTlsTest, AClientThatANewerLoanReplacedNoLongerReachesTheSession)
{
    const RefusingPort refusing;
    ChatTls& tls = newSession();
    auto retired = clientOf(tls, "127.0.0.1", refusing.port());
    auto current = clientOf(tls, "127.0.0.1", refusing.port());
    const auto held = made();

    // The retired client fails as well, and cleans up what it thinks is its session, then goes.
    EXPECT_FALSE(retired->connect(false));
    retired.reset();
    EXPECT_EQ(made(), held);

    current.reset();
    EXPECT_EQ(made().size(), 1u);
    EXPECT_TRUE(madeHoldTheAnchor());
}

TEST_F(ChatTlsTest, AfterHandshakesThatBrokeTheNextClientLogsInOverASoundSession)
{
    test::TestServer server({.chat = true});
    const auto login = server.createAccount();
    const test::TestServer::ChatServer chatServer = server.chatServer();
    ChatTls& tls = newSession("localhost", chatServer.trustAnchor);
    const std::string jid = std::to_string(login.userId) + "@localhost/TivroClient";

    for (const Break how : {Break::Garbage, Break::FatalAlert, Break::Close}) {
        BreakingServer breaking(how);
        Outcome outcome;
        auto client = clientOf(tls, "127.0.0.1", breaking.port(), jid, login.sessionId);
        client->registerConnectionListener(&outcome);
        ASSERT_TRUE(client->connect(false));
        runUntilSettled(*client, outcome);
        EXPECT_TRUE(breaking.brokeAHandshake()) << int(how);
        EXPECT_FALSE(outcome.loggedIn) << int(how);
        EXPECT_TRUE(outcome.ended.has_value()) << int(how);
        // What the client does with its session after the failure: clean it up, then delete it with the loan.
        client->disconnect();
        client.reset();
    }

    Outcome outcome;
    auto client = clientOf(tls, "", chatServer.port, jid, login.sessionId);
    client->registerConnectionListener(&outcome);
    ASSERT_TRUE(client->connect(false));
    runUntilSettled(*client, outcome);
    EXPECT_TRUE(outcome.loggedIn) << "ended with " << outcome.ended.value_or(gloox::ConnNoError);
    EXPECT_EQ(outcome.certificate, gloox::CertOk);
    client->disconnect();
    client.reset();

    EXPECT_TRUE(sessions().misuses.empty())
        << "calls on freed sessions: " << testing::PrintToString(sessions().misuses);
    EXPECT_TRUE(madeHoldTheAnchor());
}

TEST_F(ChatTlsTest, ASocketThatFailsWhileTheSessionWritesLeavesItWholeForTheNextLogin)
{
    std::signal(SIGPIPE, SIG_IGN); // a write to the closed socket must fail, not end the test
    test::TestServer server({.chat = true});
    const auto login = server.createAccount();
    const test::TestServer::ChatServer chatServer = server.chatServer();
    ChatTls& tls = newSession("localhost", chatServer.trustAnchor);
    const std::string jid = std::to_string(login.userId) + "@localhost/TivroClient";

    Outcome first;
    auto client = clientOf(tls, "", chatServer.port, jid, login.sessionId);
    client->registerConnectionListener(&first);
    ASSERT_TRUE(client->connect(false));
    runUntilSettled(*client, first);
    ASSERT_TRUE(first.loggedIn);

    // The server goes while the client reads nothing: its writes meet the closed socket, and the client cleans up
    // its TLS object from inside the session's write.
    server.control("chat_server", R"({"action": "stop"})");
    for (int ping = 0; ping < 100 && !first.ended; ++ping)
        client->whitespacePing();
    EXPECT_EQ(first.ended, gloox::ConnIoError);
    client.reset();

    server.control("chat_server", R"({"action": "start"})");
    Outcome second;
    client = clientOf(tls, "", chatServer.port, jid, login.sessionId);
    client->registerConnectionListener(&second);
    ASSERT_TRUE(client->connect(false));
    runUntilSettled(*client, second);
    EXPECT_TRUE(second.loggedIn) << "ended with " << second.ended.value_or(gloox::ConnNoError);
    client->disconnect();
    client.reset();

    EXPECT_TRUE(sessions().misuses.empty()) << "unsafe calls: " << testing::PrintToString(sessions().misuses);
}

} // namespace
