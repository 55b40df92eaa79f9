#include "Chat/ChatTls.h"

#include <utility>
#include <vector>

namespace velloquin {

namespace {

/// The sessions whose handshake failed. The list is never destroyed, so they stay reachable, and untouched, for the
/// life of the process: see `ChatTls`.
std::vector<gloox::TLSDefault*>& brokenSessions()
{
    static auto* const sessions = new std::vector<gloox::TLSDefault*>;
    return *sessions;
}

} // namespace

/// What the client owns in place of a TLS object of its own: every call goes to the shared session.
class ChatTls::Loan final : public gloox::TLSBase {
    /// Marks a call into the session, for as long as it runs: a reset asked for meanwhile waits for its end.
    class Call {
    public:
        explicit Call(ChatTls& shared) : shared_(shared)
        {
            ++shared_.calls_;
            shared_.used_ = true;
        }
        ~Call()
        {
            if (--shared_.calls_ == 0 && std::exchange(shared_.resetPending_, false))
                shared_.reset();
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        ChatTls& shared_;
    };

public:
    Loan(ChatTls& shared, gloox::TLSHandler& client, const std::string& host)
        : gloox::TLSBase(&client, host), shared_(shared)
    {}
    ~Loan() override { shared_.giveBack(*this); }

    gloox::TLSHandler& client() const { return *m_handler; }
    /// A loan that a newer one replaced no longer reaches the session.
    bool current() const { return shared_.loan_ == this; }

    /// The shared session was initialised when it was made; initialising it again would allocate a second set of
    /// credentials and lose the first.
    bool init(const std::string&, const std::string&, const gloox::StringList&) override { return true; }

    bool encrypt(const std::string& data) override
    {
        if (!current())
            return false;
        const Call call(shared_);
        return shared_.session_->encrypt(data);
    }
    int decrypt(const std::string& data) override
    {
        if (!current())
            return 0;
        const Call call(shared_);
        return shared_.session_->decrypt(data);
    }
    bool handshake() override
    {
        if (!current())
            return false;
        const Call call(shared_);
        return shared_.session_->handshake();
    }
    void cleanup() override
    {
        if (current())
            shared_.resetWhenIdle();
    }
    bool isSecure() const override { return current() && shared_.session_->isSecure(); }
    bool hasChannelBinding() const override { return current() && shared_.session_->hasChannelBinding(); }
    const std::string channelBinding() const override
    {
        return current() ? shared_.session_->channelBinding() : std::string();
    }
    /// The authorities are the game's trust anchor, set when the session was made.
    void setCACerts(const gloox::StringList&) override {}
    const gloox::CertInfo& fetchTLSInfo() const override { return shared_.session_->fetchTLSInfo(); }
    /// The chat logs in with a password, never with a client certificate.
    void setClientCert(const std::string&, const std::string&) override {}

private:
    ChatTls& shared_;
};

ChatTls::ChatTls(const std::string& host, std::string anchor)
    : host_(host), anchor_(std::move(anchor)), session_(makeSession())
{}

std::unique_ptr<gloox::TLSDefault> ChatTls::makeSession()
{
    auto session = std::make_unique<gloox::TLSDefault>(this, host_, gloox::TLSDefault::VerifyingClient);
    session->init();
    session->setCACerts({anchor_});
    return session;
}

gloox::TLSBase* ChatTls::lendTo(gloox::TLSHandler& client)
{
    if (used_)
        resetWhenIdle();
    loan_ = new Loan(*this, client, "");
    return loan_;
}

void ChatTls::reset()
{
    session_->cleanup();
    session_->setCACerts({anchor_});
    used_ = false;
}

void ChatTls::resetWhenIdle()
{
    if (calls_ > 0)
        resetPending_ = true;
    else
        reset();
}

void ChatTls::giveBack(const Loan& loan)
{
    if (loan_ != &loan)
        return; // a newer loan holds the session already
    loan_ = nullptr;
    if (used_)
        resetWhenIdle();
}

void ChatTls::handleEncryptedData(const gloox::TLSBase*, const std::string& data)
{
    if (loan_ && !resetPending_)
        loan_->client().handleEncryptedData(loan_, data);
}

void ChatTls::handleDecryptedData(const gloox::TLSBase*, const std::string& data)
{
    if (loan_ && !resetPending_)
        loan_->client().handleDecryptedData(loan_, data);
}

void ChatTls::setAsideBroken()
{
    brokenSessions().push_back(session_.release());
    session_ = makeSession();
    used_ = false;
    resetPending_ = false; // the new session has nothing to clean up
    // The loan's client goes on to end its connection and delete the loan; neither reaches a session now.
    loan_ = nullptr;
}

void ChatTls::handleHandshakeResult(const gloox::TLSBase*, bool success, gloox::CertInfo& info)
{
    Loan* const loan = resetPending_ ? nullptr : loan_; // a client that cleaned up hears no more
    // A failure reaches us from inside the session's handshake, after it freed its state and before the client
    // cleans up: the session must be out of reach before the client hears of it.
    if (!success)
        setAsideBroken();
    if (loan)
        loan->client().handleHandshakeResult(loan, success, info);
}

} // namespace velloquin
