#pragma once

#include <gloox/tlsbase.h>
#include <gloox/tlsdefault.h>
#include <gloox/tlshandler.h>

#include <memory>
#include <string>

namespace velloquin {

/// The chat's TLS session for one host, made once and kept for the life of the process, and lent to each XMPP client
/// in turn. The library's GnuTLS client frees its certificate credentials only in `cleanup`, which allocates new ones
/// at once, and never in its destructor: each TLS object that a client deletes would leave its credentials behind,
/// with every authority they loaded. Shared this way, one set of credentials stands per host whatever the number of
/// connection attempts.
///
/// A session is never cleaned up from inside a call into it. The library's client cleans its TLS object up when its
/// socket fails, and it learns of that failure while it sends what the session hands it, that is from inside the
/// session's own write: GnuTLS would then go on with state that the clean-up freed. So a clean-up asked for during a
/// call waits until the outermost call into the session returns, and until then the client hears nothing more from it.
///
/// A handshake that fails is the exception. The library's session then frees its GnuTLS state at once but keeps the
/// pointer to it: its `cleanup`, its destructor, and any later read, write or handshake would work on that freed
/// state, and `cleanup` would free it a second time. Such a session is set aside, never given back to the library nor
/// deleted, and a new one takes its place for the next loan; the loan that held it reaches no session any more. This
/// costs one session and one set of credentials for each handshake that failed, where the connection was open but
/// the peer broke off or spoke no TLS. Everything here runs on the main thread, inside the chat's poll.
class ChatTls final : public gloox::TLSHandler {
public:
    ChatTls(const std::string& host, std::string anchor);
    ChatTls(const ChatTls&) = delete;
    ChatTls& operator=(const ChatTls&) = delete;

    /// A new loan of the session, for the client to own: hand it to `setEncryptionImpl`. Deleting it gives the session
    /// back. One client holds it at a time; a new loan takes the session from the old one.
    gloox::TLSBase* lendTo(gloox::TLSHandler& client);

    // What the session reports goes to the client that holds the loan.
    void handleEncryptedData(const gloox::TLSBase*, const std::string& data) override;
    void handleDecryptedData(const gloox::TLSBase*, const std::string& data) override;
    void handleHandshakeResult(const gloox::TLSBase*, bool success, gloox::CertInfo& info) override;

private:
    class Loan;

    /// A session verifying the host's certificate against the trust anchor.
    std::unique_ptr<gloox::TLSDefault> makeSession();
    /// Ends the session's connection and loads the trust anchor into the credentials that `cleanup` put in place of
    /// the old ones, which it dropped with their authorities.
    void reset();
    /// Resets at once, or once the call into the session that is under way has returned.
    void resetWhenIdle();
    void giveBack(const Loan& loan);
    /// Puts a session whose handshake failed out of every reach, for good, and makes a new one in its place.
    void setAsideBroken();

    const std::string host_;
    const std::string anchor_;
    /// Never empty. Declared after the host and anchor, which make it.
    std::unique_ptr<gloox::TLSDefault> session_;
    Loan* loan_ = nullptr;
    /// The session has carried data or a handshake since it was last reset.
    bool used_ = false;
    /// How deep the calls into the session are nested, through what it reports, at this moment.
    int calls_ = 0;
    /// A reset was asked for during a call.
    bool resetPending_ = false;
};

} // namespace velloquin
