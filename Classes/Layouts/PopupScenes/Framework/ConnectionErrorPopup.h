#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "Layouts/PopupScenes/Framework/ConnectionErrorPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/SuspendedTextEntry.h"

#include <optional>

namespace velloquin {

/// Shown, above everything else, while the game cannot reach its server. It counts down to each retry, gives up after
/// a timeout, and always offers a restart. It ignores the back key.
class ConnectionErrorPopup : public PopupScene {
public:
    using ErrorType = ConnectionErrorPopupSceneData::ErrorType;

    /// The dialog on show, or null.
    static inline ConnectionErrorPopup* connectionPopup = nullptr;

    /// Opens the dialog on its own layer, in place of one that is showing.
    static void show(engine::Ref<ConnectionErrorPopupSceneData> data);
    static void hide();

    ~ConnectionErrorPopup() override;

    void onEnter() override;
    void onExit() override;
    /// The connection is unlikely to have survived, so the dialog gives up without another retry.
    void onApplicationWillEnterForeground() override;

    ErrorType getErrorType() const;
    bool goesWhenOnline() const;
    void keepWhenOnline();
    /// Starts the countdown to the next retry, after one has failed.
    void updateTryInSeconds(int seconds);
    void enableAllButtons(bool enabled);
    /// Whether a tutorial's step, under its lock, last switched touches off (and not on again since).
    static inline bool tutorialHoldsTouches = false;

    /// Lets touches through while a tutorial's lock holds them back, so that the way out works; the hold comes back
    /// when the dialog goes, if the lock and the tutorial's hold are still there.
    void keepTouchesThroughLock();

private:
    ConnectionErrorPopupSceneData* data() const { return sceneDataAs<ConnectionErrorPopupSceneData>(); }

    void showContent();
    void startRetryTimer();
    void updateRetryTimer(float = 0);
    void updateRetryText();
    void retry();
    void onTimeout();
    void retryHandler(engine::Node* sender);
    void restartHandler();

    std::optional<SuspendedTextEntry> suspendedTextEntry_;
    /// The button that asked for the coming retry.
    engine::Node* retryNode = nullptr;
    bool timedOut = false;
    /// Touches were held back under a tutorial's lock when the dialog came, and it let them through.
    bool overrodeTouchLock_ = false;
};

} // namespace velloquin
