#include "Chat/ChatTls.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <gloox/client.h>
#include <gnutls/gnutls.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

using namespace velloquin;

// The test stands between the XMPP library and GnuTLS, to count the certificate credentials that live and to see
// which of them hold the trust anchor.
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

/// A session of the test's own, kept for the life of the process as the game keeps its own: one that is deleted
/// leaves its credentials behind.
ChatTls& newSession()
{
    static auto* const sessions = new std::vector<std::unique_ptr<ChatTls>>;
    sessions->push_back(std::make_unique<ChatTls>("127.0.0.1", kAnchor));
    return *sessions->back();
}

std::unique_ptr<gloox::Client> clientOf(ChatTls& tls, const std::string& server, int port)
{
    auto client = std::make_unique<gloox::Client>(gloox::JID("7@" + server + "/TivroClient"), "session");
    client->setTls(gloox::TLSRequired);
    client->setCompression(false);
    if (!server.empty())
        client->setServer(server);
    if (port > 0)
        client->setPort(port);
    client->setEncryptionImpl(tls.lendTo(*client));
    return client;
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

} // namespace
