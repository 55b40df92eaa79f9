#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Tests/Support/Folders.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace test {

/// A local server of this test's own, in a child process, with its control interface.
///
/// Every method talks to the server at once and throws std::runtime_error when it refuses. State is given as JSON
/// text: `server.setAccount(R"({"cash": 0})")`. docs/protocol.md lists the keys and the sample world.
class TestServer {
public:
    struct Options {
        int interfaceVersion = 3; ///< 2 gives new players the older login flow and the classic screens.
        bool large = false;       ///< 150,000 garments and a closet of 10,000.
        /// Where new players land. The journeys of the shop were written for it; the world's own is what's hot.
        std::string landingScene = "ShopLevelOne";
        /// A chat server of its own beside it, and the chat turned on in the game data. Off, the chat stays off.
        bool chat = false;
        /// A clock that stands on one day, the same in every run, and moves only with the game's (see GameDriver):
        /// a test that runs twice then gets the same replies, dated alike. Off, it follows the real time.
        bool stillClock = false;
    };

    /// What a client needs to talk to the server; settingsFile() holds the same.
    struct Settings {
        std::string apiBase;
        std::string contentBase;
        std::string pixelBase;
        std::string clientSecret;
        std::string uploadSalt;
        int signingWindow = 0;
    };

    /// Something that the server received.
    struct Request {
        std::string name; ///< The action, the download's path and query, the pixel's event or the error's type.
        std::map<std::string, std::string> params;
        /// Of calls: "signed", "timestamp" and "accept". Of downloads: "agent". Of pixels: "realtime".
        velloquin::GameJSONValue details;

        bool has(const std::string& key) const { return params.contains(key); }
        /// The parameter, or "" when there is none.
        std::string operator[](const std::string& key) const;
    };

    struct Login {
        std::int32_t userId = 0;
        std::string token;
        std::string sessionId;
    };

    struct Product {
        std::int32_t id = 0;
        std::string name;
        std::int32_t price = 0;
        std::int32_t brandId = 0;
        velloquin::GameJSONValue details; ///< Every key that product() can ask for.
    };

    enum class Fault {
        HttpError,      ///< The value is the status, 500 without one. The request is not served.
        Drop,           ///< The connection dies. The request is not served.
        Metadata,       ///< A status-2 reply whose type is the value. The action is not run.
        Delay,          ///< Served after the value in milliseconds; prefer Hold.
        Hold,           ///< Served when release() is called.
        CutBody,        ///< Served, but the connection dies half way through the body.
        Truncate,       ///< Served, and half the body arrives as if it were all.
        Garbage,        ///< Served, and the body is replaced.
        Corrupt,        ///< Served, with bytes in the middle changed.
        WrongSignature, ///< Served, and signed wrongly.
    };
    static constexpr int kAlways = -1;

    enum class ReplyForm { Signed, Plain, Msgpack };
    enum class Catalogue { Garments, Silhouettes, Avatars };

    /// Returns when the server is listening.
    TestServer() : TestServer(Options{}) {}
    explicit TestServer(const Options& options);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    /// Where the chat server listens on loopback, and the file of the authority that signed its certificate.
    struct ChatServer {
        int port = 0;
        std::string trustAnchor;
    };

    const Settings& settings() const { return settings_; }
    bool hasStillClock() const { return options_.stillClock; }
    /// Only with the chat on.
    ChatServer chatServer() const;
    std::filesystem::path settingsFile() const { return folder_.path() / "settings.json"; }
    const std::string& url() const { return settings_.apiBase; }

    /// Ends the process; start() brings it back on the same port with the same state, but an empty journal.
    void stop();
    void start();

    // What was received, oldest first. An empty name means all.

    std::vector<Request> calls(const std::string& action = "") const;
    std::vector<Request> downloads(const std::string& partOfAddress = "") const;
    std::vector<Request> pixels(const std::string& event = "") const;
    std::vector<Request> errorReports(const std::string& errorType = "") const;
    /// Blocks until so many calls have arrived, held ones included. They must be on their way already.
    std::vector<Request> awaitCalls(const std::string& action, int count = 1) const;
    void clearJournal();
    struct CallsAndDownloads {
        std::vector<Request> calls;
        std::vector<Request> downloads;
    };
    /// Both in one question; with `clear` the journal is emptied in the same breath, so that nothing that arrives in
    /// between is lost. For tests that ask after every step.
    CallsAndDownloads callsAndDownloads(const std::string& name = "", bool clear = false) const;

    // Faults. The target is an action's name, "*" for every action, or a part of a download's address.

    void fault(const std::string& target, Fault fault, int times = 1, int value = 0);
    /// Answers the action with this "Data" and does not run it.
    void reply(const std::string& action, std::string_view dataJson, int times = 1);
    /// Holds the next call of the action until release(), then answers it with this "Data" and does not run it. One
    /// call takes one fault, so a reply and a hold ordered apart would go to two calls.
    void holdWithReply(const std::string& action, std::string_view dataJson);
    /// A status-2 reply with these members in its "ResponseMetadata".
    void order(const std::string& action, int type, std::string_view metadataJson, int times = 1);
    void release();
    void clearFaults();

    // Players. The user id 0 stands for the player who came last.

    /// Before there is any player, this sets the state that new ones start with.
    void setAccount(std::string_view stateJson, std::int32_t userId = 0);
    velloquin::GameJSONValue account(std::int32_t userId = 0) const;
    /// The player whom a call of this session is served as, which need not be the one who came last; 0 for a
    /// session that the server does not know.
    std::int32_t sessionHolder(const std::string& sessionId) const;
    /// A player who is signed in already, known on the device with this id.
    Login createAccount(std::string_view stateJson = "{}", const std::string& deviceId = "");

    // The world. A client learns of a change with the next reply that carries it.

    void setToggle(const std::string& name, bool isOn);
    void setGameData(std::string_view valuesJson);
    void setReplyForm(ReplyForm form);
    /// Returns the server's time afterwards.
    std::int64_t advanceClock(std::int64_t seconds);
    std::int64_t now() { return advanceClock(0); }
    /// Redraws a garment in another colour, under a new version of it and of the garment catalogue.
    void raiseVersion(std::int32_t garmentId);
    void raiseVersion(Catalogue catalogue);

    /// The products that have all these values, in the shop's order: R"({"type": "Dresses", "owned": false})".
    std::vector<Product> products(std::string_view wantedJson, int limit = 50) const;
    /// The first of them; throws when there is none.
    Product product(std::string_view wantedJson) const;

    /// Any control by its name, with its arguments as a JSON object.
    velloquin::GameJSONValue control(const std::string& name, std::string_view argumentsJson = "{}") const;

private:
    std::vector<std::string> commandLine() const;
    std::vector<Request> journal(const char* kind, const std::string& name, int atLeast = 0) const;
    static std::vector<Request> requestsOf(const velloquin::GameJSONValue& entries);
    void addFault(const std::string& target, const char* kind, int times, int value, std::string_view dataJson);

    Options options_;
    TemporaryFolder folder_;
    Settings settings_;
    pid_t process_ = 0;
    int lifeline_ = -1; ///< The server's standard input: it exits when this closes, even if the test crashes.
};

} // namespace test
