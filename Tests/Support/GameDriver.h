#pragma once

#include "Desktop/Host/Alert.h"
#include "Desktop/Host/Phone.h"
#include "Engine/Scene/Node.h"
#include "Tests/Support/Folders.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class EngineDriver;
class TestServer;

using desktop::kPhone;
using desktop::kPhoneHD;
using desktop::kTablet;
using desktop::Outcome;
using desktop::OutsideService;

/// Plays the game for a test: real engine, GL and Java activity, real touches, no display. It owns the clock, which
/// stands still while a request or a worker is busy. Use it through the fixtures in Journey.h.
///
/// A step that cannot be done (a widget that never shows, a popup that never opens) throws, which fails the test and
/// leaves a screenshot. A missing asset, or a raw text key on screen, fails it too.
///
/// A path names a widget through any of its ancestors: "btn_buy", "price.txt", "BrandHeaderLayout.btn_like". A segment
/// is the name of a widget, of a layout's file or of a layout's class; after a list, "[#2]" is its third cell and
/// "[?tag]" the cell with that tag; and "[=Dresses]" is a label with that text, in any letter case. Of several matches
/// the first that is on screen counts, looking in the top popup first.
class GameDriver {
public:
    struct Device {
        desktop::DeviceProfile profile = kPhone;
        std::string language = "en";
        /// Such as "-Dtivro.amazon=true" or "-Dtivro.freeMegabytes=40".
        std::vector<std::string> javaOptions;
    };

    struct Launch {
        Device device;
        /// The state of the signed-in player that a device without one is given; see docs/protocol.md.
        std::string account = "{}";
        /// Gives the device no player, so that the game signs up a new one.
        bool newInstall = false;
        /// As for openLink(), received while the game launches.
        std::string link;
        /// Whether to run until a tab scene has settled. A new install never waits.
        bool waitForFirstScene = true;
    };

    /// The arguments of a call to an outside service.
    using ServiceCall = std::vector<std::string>;

    static constexpr double kPatience = 30; ///< Seconds of game time.

    /// Starts nothing yet. Without a server, only start() works.
    explicit GameDriver(TestServer* server = nullptr);
    ~GameDriver();

    // Starting. One of these, once in a process.

    /// The engine, the activity, the package and all texts, with an empty scene and no application object.
    void start(const Device& device);
    void start() { start(Device{}); }
    /// The whole game, against the server.
    void launch(const Launch& options);
    void launch() { launch(Launch{}); }

    /// Runs `body` in a child process, as an earlier run of the game on the same device and server. The body starts or
    /// launches this driver, and its failures fail the test; a crash of it names where the Java machine's report of
    /// the crash is kept. Call it before this process starts or launches.
    void inEarlierRun(const std::function<void()>& body);
    /// Ends the earlier run here, as a kill would: nothing shuts down. A check that failed in it still fails the test.
    [[noreturn]] static void killEarlierRun();
    /// Starts the calendar of each run on a whole second, `apart` seconds after the run before, the first at `first`;
    /// by default each run starts at the time it really starts. Then the times that runs store, and whether a run
    /// finds one already stored, do not hang on when the test runs.
    void startRunsAt(std::int64_t first, std::int64_t apart);

    // Time

    void step(int frames = 1);
    /// Runs after each frame that the driver steps, while work that the frame started may still be going on.
    void afterEachFrame(std::function<void()> hook) { afterEachFrame_ = std::move(hook); }
    /// Runs that many seconds of frames. The server's clock keeps up; a still one keeps up with every step() too.
    void advance(double seconds);
    /// Moves both clocks on at once, as between two frames.
    void skipTime(int seconds);
    /// Runs until requests, work orders, animations and lists have come to rest, or for five seconds if one never does.
    void settle();
    void waitUntil(const std::function<bool()>& condition, const std::string& what = "the condition",
                   double patience = kPatience);
    /// For what arrives over a connection that the clock does not wait for, as the chat's: runs frames until the
    /// condition holds, and fails after that many seconds of real time.
    void waitUntilInRealTime(const std::function<bool()>& condition, const std::string& what,
                             double realSeconds = kRealPatience);
    static constexpr double kRealPatience = 20;
    /// These two take a class name. They settle, and leave a screenshot of that name.
    void waitForScene(const std::string& name);
    void waitForPopup(const std::string& name);
    void waitForNoPopup();

    /// Has the server keep the next reply to an action (or a download, by a part of its address) back, while frames go
    /// on. The plain Fault::Hold would stop the clock for good.
    void holdReply(const std::string& target);
    /// The same for the next call of an action, which is then answered with this "Data" in place of its own reply.
    void holdReply(const std::string& action, std::string_view replyDataJson);
    void releaseReplies();

    // Looking

    /// Null when there is no such widget. One that is hidden or off screen is found too.
    engine::Node* find(std::string_view path) const;
    template <class Widget>
    Widget* find(std::string_view path) const
    {
        return dynamic_cast<Widget*>(find(path));
    }
    /// A tutorial's target path that names nothing fails the test, unless the test says that it looks for one that
    /// is not there on purpose.
    void expectMissingTarget(const std::string& path);
    /// Waits until the widget is on screen.
    engine::Node& waitFor(std::string_view path);
    bool isShown(std::string_view path) const;
    /// What a label or button shows, without inline tags; for a group, its texts joined by " | ".
    std::string text(std::string_view path);
    /// Whether some label on screen contains the text, in any letter case.
    bool showsText(std::string_view part) const;
    /// The figures on the top bar, as the player reads them at this moment.
    int cashShown();
    int ticketsShown();
    int diamondsShown();
    /// The class of the top popup; empty when none is open.
    std::string popupName() const;
    /// The widgets on screen as an indented tree, with their boxes and texts.
    std::string describeScreen() const;
    /// Saves build/screens/<device>/<name>.png, unless a test whose name sorts first has left a picture of that name
    /// there: several tests reach the same screen, and the one kept is the same whichever ends last.
    std::filesystem::path screenshot(const std::string& name);

    // Touching. Each waits until its widget is on screen and the game takes touches; none settles afterwards.

    void tap(std::string_view path);
    void tap(const engine::Node& node);
    void tapAt(engine::Vec2 point);
    void tapText(const std::string& text) { tap("[=" + text + "]"); }
    /// Two taps on the same spot within one frame, whatever the first one did.
    void doubleTap(std::string_view path);
    void longPress(std::string_view path, double seconds = 0.6);
    /// From the widget's middle by that many pixels, y up. A drag rests before it lifts; a fling does not.
    void drag(std::string_view path, engine::Vec2 offset);
    void fling(std::string_view path, engine::Vec2 offset);
    void dragBetween(engine::Vec2 from, engine::Vec2 to);
    void flingBetween(engine::Vec2 from, engine::Vec2 to);
    /// Drags the list that holds the widget, or its cell, until that is in view.
    void scrollTo(std::string_view path);
    /// Into the field being edited; "\n" is Enter and "\b" Backspace.
    void type(const std::string& text);
    /// On a top-level screen this opens the activity's own alert, which asks whether to leave.
    void back();

    // The device

    void background();
    void foreground();
    /// The device says so, and the server drops every call until goOnline(), which clears all its faults.
    void goOffline();
    void goOnline();
    /// "Scene=...&Tab=...".
    void openLink(const std::string& query);
    bool hasExited() const;

    std::optional<desktop::Alert> alert() const;
    desktop::Alert waitForAlert();
    /// Waits for an alert and taps its button with that text.
    void answerAlert(const std::string& button);

    void script(OutsideService service, Outcome outcome);
    /// The calls so far to a method of the activity, named without "android_": serviceCalls("openURL").
    std::vector<ServiceCall> serviceCalls(const std::string& method) const;

    /// All the device's state. The game's writable folder is "files" in it.
    const std::filesystem::path& dataFolder() const { return dataFolder_.path(); }
    desktop::Phone& phone() const;
    EngineDriver& engine() const;

    /// The reports of missing or damaged assets so far. Those taken do not fail the test.
    std::vector<std::string> takeAssetProblems();

private:
    struct HeldReply {
        std::string target;
        size_t earlierRequests;
        /// Once the server has the held request, it keeps it until the hold ends, so this is asked until it is true.
        bool arrived = false;
        /// Whether it is a call, which keeps the calls behind it from going out.
        bool blocksCalls = false;
    };
    class TextCheck;

    void startDevice(const Device& device);
    /// What the failure of an earlier run that a signal ended says. The Java machine's report of a fatal signal is
    /// copied into build/crashes/, as the data folder that holds it goes with the test.
    std::string crashOfEarlierRun(int child, int signal) const;
    void signIn(const std::string& account);
    void stop();
    TestServer& server() const;

    void waitForBackgroundWork();
    void keepTheServerClockUp(double seconds);
    size_t requestsTo(const std::string& target) const;
    bool isAtRest() const;
    void arriveAt(const std::string& name, const engine::Node& screen);

    engine::Vec2 reach(std::string_view path);
    void waitForTouches();
    void stroke(engine::Vec2 from, engine::Vec2 to, int movingFrames, int restingFrames);

    void checkTexts();
    void writeLookUpReport() const;
    bool isExpectedMissingTarget(std::string_view problem) const;
    [[noreturn]] void fail(const std::string& message);

    TestServer* server_;
    TemporaryFolder dataFolder_;
    desktop::DeviceProfile profile_ = kPhone;
    std::unique_ptr<EngineDriver> engine_;
    std::int64_t firstRunSecond_ = 0;
    std::int64_t secondsBetweenRuns_ = 0;
    /// Of a still server clock: the game's seconds that it has yet to be moved on by.
    double stillClockBehind_ = 0;
    /// The earlier runs that have ended, in this process or before it forked.
    int runsBefore_ = 0;
    std::unique_ptr<desktop::Phone> phone_;
    std::unique_ptr<TextCheck> textCheck_;
    std::vector<HeldReply> heldReplies_;
    std::set<std::string> photographed_;
    std::set<std::string> failedLookUps_;
    std::set<std::string> expectedMissingTargets_;
    std::function<void()> afterEachFrame_;
};

} // namespace test
