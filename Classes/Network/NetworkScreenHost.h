#pragma once

#include "Utilities/Installable.h"

#include <functional>
#include <optional>
#include <string>

namespace velloquin {

/// What the server channel, the transfers and the work queue ask of the screens. The defaults show nothing.
/// Called on the main thread only.
class NetworkScreenHost : public Installable<NetworkScreenHost> {
public:
    /// A question with up to two answers, shown over the screen. A button without a text is left out.
    struct Confirmation {
        std::string title;
        std::string message;
        std::string firstButton;
        std::string secondButton;
        std::function<void()> onFirstButton;
        std::function<void()> onSecondButton;
    };

    /// Retryable: the dialog of the failed calls. RestartOnly: the offline dialog, which goes once the network is back.
    /// AwaitsRestart: a dialog that offers only the restart, for a failure that no retry mends; nothing but its own
    /// button may take it away.
    enum class ConnectionErrorType { Retryable = 0, RestartOnly = 1, AwaitsRestart = 2 };

    /// The connection-error dialog, whose retry button counts down to the next try.
    struct ConnectionError {
        std::string title;
        std::string body;
        std::string timeoutBody;
        std::string retryText;
        std::string restartText;
        int timeoutSeconds = 0;
        int tryInSeconds = 0;
        /// `pressed` is false when the countdown ran out.
        std::function<void(bool pressed)> onRetry;
        std::function<void()> onRestart;
    };

    /// True when there is a current scene and work orders would make it stutter: it or the current popup plays its
    /// entrance, the HUD slides, or one of their scroll views is dragged while the scene's moves faster than 300
    /// points a frame.
    virtual bool isScreenBusy() const { return false; }

    virtual void showConfirmation(const Confirmation&) {}
    virtual void popPopup() {}
    virtual void popAllPopups() {}

    /// The type of the connection-error popup on show, if any.
    virtual std::optional<ConnectionErrorType> shownConnectionError() const { return std::nullopt; }
    virtual void showConnectionError(const ConnectionError&) {}
    virtual void updateTryInSeconds(int /*seconds*/) {}
    virtual void hideConnectionError() {}
};

} // namespace velloquin
