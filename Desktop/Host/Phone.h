#pragma once

#include "Desktop/Host/DeviceProfile.h"
#include "Engine/Base/Ref.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

class AlertView;
class JavaMachine;

/// The services that the activity only pretends to reach, and how they can answer.
enum class OutsideService {
    Billing,
    /// Each video partner's readiness (whether it has a video to show) and how its videos end.
    FyberReadiness,
    Fyber,
    AdColonyReadiness,
    AdColony,
    HyprMXReadiness,
    HyprMX,
    Vungle,
    OfferWall,
    Facebook,
    ShareSheet,
    Picker,
    Location,
    Notifications,
    /// The store's reports of its products' prices.
    Prices,
    /// The same for the products named by "-Dtivro.lateProducts=...": they wait until this is scripted.
    LatePrices,
    /// Whether the platform's own leaderboards are switched on.
    GameCircle,
};
enum class Outcome {
    Success,
    Cancel,
    Failure,
    Pending, ///< The request waits until another outcome is scripted.
    /// Of a purchase: a payment that the bank has still to approve (approvePendingPayments()).
    Deferred,
};

/// Stands in for the phone around the game: it runs the Java activity, which loads the library, and does to both what
/// the system would. One in the life of a process, on the main thread. Failures are thrown as std::runtime_error.
class Phone {
public:
    struct Options {
        DeviceProfile device = kPhone;
        /// All the state of the device. The game's writable folder is "files" in it.
        std::filesystem::path dataFolder;
        std::filesystem::path activityJar;
        std::string language = "en";
        std::string country = "US";
        /// The server's settings, whose optional store key signs the receipts.
        std::filesystem::path settingsFile;
        /// Whether links really open in the desktop's browser.
        bool opensLinks = false;
        /// More options for the Java machine, such as "-Dtivro.amazon=true" or "-Dtivro.freeMegabytes=40".
        std::vector<std::string> javaOptions;
    };

    /// Starts the activity, but not yet the game.
    explicit Phone(const Options& options);
    ~Phone();

    /// Creates the game's application object and tells it that it has launched.
    void launchGame();

    /// The bank approves the store's pending payments, whose receipts are then delivered again.
    void approvePendingPayments();

    /// Before each frame: delivers the activity's answers, and shows or removes its alert.
    void tick();
    /// Whether the next tick has something to deliver.
    bool isBusy() const;
    /// Whether the game has asked to be closed.
    bool hasFinished() const;
    /// The player opens the game again after it has closed. The activity is the one that ran it.
    void reopen();

    void setInBackground(bool inBackground);
    bool isInBackground() const { return inBackground_; }
    void setOnline(bool online);
    bool isOnline() const { return online_; }
    void warnOfLowMemory();

    /// The query is written "Scene=...&Tab=...", percent-encoded where needed.
    void openDeepLink(const std::string& query);
    void openPushNotification(const std::string& json);
    void openLocalNotification(const std::string& scene, const std::string& goToId);

    /// How the service answers from now on; at first all succeed.
    void script(OutsideService service, Outcome outcome);
    /// The picker's album holds a photo of 256 pixels a side, which it picks, and one of 640, which this chooses.
    void choosePhoto(int side);
    /// The record of what was asked of outside services in this run.
    const std::filesystem::path& journalFile() const { return journalFile_; }

    /// Null while no alert is open.
    const AlertView* alertView() const { return alertView_; }
    JavaMachine& java() { return *java_; }

private:
    void updateAlert();
    void removeAlertView();

    std::unique_ptr<JavaMachine> java_;
    std::filesystem::path journalFile_;
    engine::Ref<AlertView> alertView_;
    bool inBackground_ = false;
    bool online_ = true;
};

} // namespace desktop
