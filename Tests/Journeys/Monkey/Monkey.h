#pragma once

#include "Engine/Math/Geometry.h"
#include "Tests/Support/TestServer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Node;
}
namespace velloquin {
class TextEditBox;
}

namespace test {

class GameDriver;

/// Plays the game at random, as a restless child would: taps on whatever is on screen, drags, back keys, trips to the
/// background and out of the network, links from notifications, while the server fails about one call and one download
/// in ten, each time in another of its ways, and the chat server now and then drops the connection while clan mates
/// talk. The same seed makes the same choices.
///
/// Left to chance alone it would wear out the bars and the first shelf and seldom get three taps deep, so a tap picks a
/// kind of widget first, favouring those it has pressed least, and then one widget of that kind. Now and then it runs
/// an errand, as a player who wants something would: a short road through the screens, by the widgets it finds on them.
///
/// A step that throws is a fault of the game; what() then names the seed and the step.
class Monkey {
public:
    /// One stop of an errand: a widget, named as the monkey names the kinds it presses ("ClanPopup.footer.btn", or
    /// "PlacableLayout[#2].btn"; a '*' at its start or end stands for any start or end), inside a screen of that class
    /// or a layout of that name. A stop in a list names its widget by the path "layout.widget" instead, and the player
    /// scrolls the list until it shows. A stop that names a text takes only a widget of a layout that shows it, such as
    /// the row of a message with that subject, and the player scrolls the list to such a row.
    struct Stop {
        std::string screen;
        std::string widget;
        bool inAList = false;
        /// When given, only a widget that it passes: a tile that reads "Dress", say.
        std::function<bool(const engine::Node&)> passes;
        /// When given, the list on screen (named as the kind "EventStyle.content") through which the player scrolls
        /// on while no widget of the stop shows.
        std::string scrolling;
        /// When given, only a widget of a layout that shows this text: the row of a message with that subject, say.
        std::string showing;
    };
    /// A short road through the screens that a player with intent takes, now and then, before playing on at random: a
    /// link to start from, if any, and at each stop a tap on one of the widgets named. Where none of them shows within
    /// a few steps, the player gives up on the errand.
    struct Errand {
        std::string name;
        std::string link;
        std::vector<std::vector<Stop>> stops;
        /// How often the player runs it, against the others' weights.
        int weight = 1;
    };

    struct Options {
        /// The server runs a chat server, and this clan mate is in the house's room to talk.
        bool chat = false;
        std::int32_t mate = 2;
        /// A look of the sample world that mates share.
        std::string lookShareUrl;
        /// The scenes that the server may name as the first of a launch. Each time the game loads anew, the server
        /// names another for the launch after, so that each life of a run starts somewhere else.
        std::vector<std::string> landings;
        /// The errands that the player runs now and then.
        std::vector<Errand> errands;
    };

    Monkey(GameDriver& game, TestServer& server, std::uint64_t seed, const Options& options);

    /// Takes that many steps, and checks every so often that the game still takes touches.
    void play(int steps);
    /// Ends every fault, brings the game back online and into the foreground, and waits until it rests on a screen
    /// that takes touches; throws when none does.
    void calmDown();
    /// Calms the game down, then plays on as a patient player would, answering its questions and retrying what
    /// failed, until it is back on a screen of the game with its bars; throws when it never gets there.
    void finish();

    int stepsTaken() const { return stepsTaken_; }
    std::uint64_t seed() const { return seed_; }
    /// The classes of the scenes and popups that the monkey has had on screen, with how often each came up.
    const std::map<std::string, int>& screensSeen() const { return screenArrivals_; }
    /// The kinds of widget it pressed ("ShopLevelOne.btn_filter"), with how often it pressed each.
    const std::map<std::string, int>& widgetsPressed() const { return presses_; }
    /// "ShopLevelOne 12, ModalItemPopupScene 3", and the number of kinds of widget pressed.
    std::string reach() const;
    /// The scenes and popups registered by their class names that never came up, in the order of their names.
    std::vector<std::string> screensNeverReached() const;

    /// A vote that the game sent: the event, and the left and right looks.
    struct Vote {
        std::int64_t eventId = 0;
        std::int64_t left = 0;
        std::int64_t right = 0;
        auto operator<=>(const Vote&) const = default;
    };
    /// Every vote that the game sent, whether or not the server took it.
    const std::set<Vote>& votesSent() const { return votesSent_; }

    /// Whether an end of the game was its own, read from the activity's journal of its "exitGame" calls: one of the
    /// calls since the last end forced the exit. `taken` counts the calls that earlier ends took, and this end takes
    /// the rest. A call that only asks, as the back key's does, ends nothing, and a forced exit that an earlier end
    /// took answers for no later one.
    static bool endedItself(const std::vector<std::vector<std::string>>& exits, std::size_t& taken);

private:
    enum class Gesture {
        TapWidget,
        TapAnywhere,
        Drag,
        Fling,
        LongPress,
        Type,
        Back,
        Wait,
        Background,
        Offline,
        Link,
        Chat
    };

    struct FaultPlan {
        std::string target;
        bool forDownloads = false;
        /// Requests of this kind seen so far, and the count at which the next fault is armed.
        std::size_t seen = 0;
        /// Of them, those still in the server's journal.
        std::size_t counted = 0;
        std::size_t nextFaultAt = 0;
        /// A fault is armed that no request has taken yet.
        bool armed = false;
    };

    void takeStep();
    /// Opens the game again when it has ended itself, as the player asked; any other end fails the run.
    void openAgainIfTheGameEnded();
    Gesture chooseGesture();
    void perform(Gesture gesture);
    void answerAlert();
    static velloquin::TextEditBox* boxBeingEdited();
    void typeInto(velloquin::TextEditBox& box);
    void noteScreens();
    /// Now and then starts an errand; while one runs, takes its next stop. Whether it took the step.
    bool runErrand();
    /// Scrolls on through the list of a stop that names one, looking for its widget; whether it did.
    bool scrollOnFor(const std::vector<Stop>& stop);
    /// The errand's stop as the player sees it: where it names rows by their texts, the row that she has in mind.
    std::vector<Stop> stopInView();
    /// Whether the widget, of that kind, is one that the stop names.
    bool isAtStop(engine::Node& node, const std::string& kind, const Stop& stop) const;
    /// Drags the list that holds the row that the stop names, or that the player has in mind, out of view, one drag
    /// towards it, or on from a row in view where the list has not made it yet; whether it took the step.
    bool scrollTowardsTheStop(const std::vector<Stop>& stop);
    /// Has the server name another first scene for the next launch.
    void moveTheLanding();
    /// With TIVRO_MONKEY_TRACE set, every step says what it did.
    void trace(const std::string& what) const;

    std::vector<engine::Node*> touchables(bool preferTopPopup) const;
    /// Whether the device is offline and the connection dialog says so: it goes once the network is back.
    bool waitsForTheNetwork() const;
    /// The connection dialog's restart, when the dialog shows and offers no retry; otherwise null.
    const engine::Node* onlyWayOnIsRestart() const;
    /// Of the candidates, one of the kind pressed least, more likely than one of a kind pressed often.
    engine::Node* leastPressed(const std::vector<engine::Node*>& candidates);
    std::optional<engine::Vec2> pointOnAWidget(bool preferLists);
    engine::Vec2 anyPoint();
    void drag(bool fast);
    void backgroundAndReturn();
    void loseTheNetwork();
    void openALink();
    /// A clan mate says something in the room, or the chat server drops the player's connection.
    void stirTheChat();

    void watchRequests();
    void noteVote(const TestServer::Request& call);
    void plan(FaultPlan& plan, const std::vector<TestServer::Request>& requests);
    void armFault(FaultPlan& plan);
    void holdOne(const FaultPlan& plan);
    void endFaults();

    /// Whether some widget on screen receives a touch; the touch is cancelled, so nothing happens.
    bool takesTouches();
    /// Whether the game is up with the player's data, and no loading screen or connection error is in the way.
    bool isPlaying() const;

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

    GameDriver& game_;
    TestServer& server_;
    std::uint64_t seed_;
    Options options_;
    std::mt19937_64 random_;
    bool tracing_;
    int stepsTaken_ = 0;
    int reopenings_ = 0;
    /// The "exitGame" calls in the journal that the ends so far have taken: see `endedItself`.
    std::size_t exitsTaken_ = 0;

    FaultPlan calls_{"*", false};
    FaultPlan downloads_{"/", true};
    std::vector<std::string> recentCalls_;
    std::vector<std::string> recentDownloads_;
    /// Whether the player gives up on the connection dialog now shown, and restarts the game.
    bool givesUpOnTheConnection_ = false;
    int holdEndsAtStep_ = -1;
    int offlineEndsAtStep_ = -1;
    std::set<std::string> screensShown_;
    std::map<std::string, int> screenArrivals_;
    std::map<std::string, int> presses_;
    std::set<Vote> votesSent_;
    const Errand* errand_ = nullptr;
    std::size_t errandStop_ = 0;
    int errandMisses_ = 0;
    int errandEndsAtStep_ = 0;
    /// The text of the row that the player looks for at the errand's stop, once she has one in mind.
    std::string errandText_;
    std::map<std::string, int> errandsRun_;
};

/// The errands of the houses and their rally, the store and the account, for a player of the older or the newer
/// interface, in a house (and leading it) or in none, who may log out or not.
std::vector<Monkey::Errand> houseStoreAndAccountErrands(bool classic, bool inAHouse, bool leads, bool mayLogOut);

/// The errands of the events, for a player of the older or the newer interface: entering a look.
std::vector<Monkey::Errand> eventErrands(bool classic);
/// The errand of a player in a house who asks it for advice on her look in an event's room, and goes on to its chat.
std::vector<Monkey::Errand> adviceErrands(bool classic);
/// The errands of the events' mail: the note on how voting works, and the mail of the player's pieces that a mate
/// has borrowed.
std::vector<Monkey::Errand> mailOfTheEventsErrands();
/// The errand of a new player of the older or the newer interface, whom the tutorial leads through its events.
std::vector<Monkey::Errand> tutorialErrands(bool classic);

/// The errand of logging out, in houseStoreAndAccountErrands().
inline constexpr const char* kLogOut = "log out";
/// The subject of the studio's message, sent to a player who may log out, that asks whether to.
inline constexpr const char* kSwitchingDevices = "Switching devices?";
/// The errands of a player who follows what her messages offer, and, in a house, looks at her mates' pictures in its
/// chat.
std::vector<Monkey::Errand> messageAndChatErrands(bool inAHouse);
/// The errand of a player who buys half of a pair that the shop sells together.
std::vector<Monkey::Errand> bundleErrands();
/// The errands of a player of the newer interface in no house, on a server that matches players to houses by a quiz:
/// the refined search of houses, and the making of a house after the quiz.
std::vector<Monkey::Errand> quizAndRefinedSearchErrands();
/// Has the errand of logging out go on to the login that the welcome of the older login flow offers.
void logInAgainAfterLoggingOut(std::vector<Monkey::Errand>& errands);
/// What the house's chat holds for the player before she comes in: a mate's picture.
void furnishTheChat(const TestServer& server, std::int32_t mate, const std::string& pictureUrl);

/// What the events hold for the player besides the sample world's: results to read.
void furnishTheEvents(const TestServer& server);

/// Before the launch: the closet levels' story, and the level-ups with their rewards or without.
void prepareTheResults(TestServer& server, bool levelUpsReward);
/// What follows the events for the player: a daily event's result too, and the day's fashion fix's where it has been
/// judged, the studio's note on an instant event, a level-up in the mail, and a closet a little below its next level.
/// Returns the titles of the results that wait in the mail.
std::vector<std::string> furnishTheResults(TestServer& server, bool judgesTheDaysFix);
/// The errands of a player who reads the results of the events named, and what closing them offers; reads her
/// closet's level-ups and the studio's invitation to follow its pages; enters a look in the charity's event, whose
/// thanks offer to share its picture, and in the instant event, from the studio's note on it; and looks at the tour's
/// tiers still locked.
std::vector<Monkey::Errand> resultErrands(bool classic, const std::vector<std::string>& results);

} // namespace test
