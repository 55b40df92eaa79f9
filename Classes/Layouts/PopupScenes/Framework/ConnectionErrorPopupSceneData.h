#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <string>

namespace velloquin {

/// What the connection-error dialog says and does. The dialog counts the two times down in place.
class ConnectionErrorPopupSceneData : public SceneDataBase {
public:
    enum class ErrorType { RequestFailed = 0, ConnectivityLost = 1 };

    void parseJson(const GameJSONValue& json) override;

    std::string title;
    std::string body;
    std::string timeoutBody;
    /// Without one, there is no retry button.
    std::string retryLabel;
    std::string restartLabel;
    /// Until the dialog gives up; 0 for never.
    int timeoutSeconds = 0;
    /// Until the next automatic retry; 0 for no countdown.
    int retrySeconds = 0;
    ErrorType errorType = ErrorType::RequestFailed;
    /// Whether the return of the connection closes the dialog: true only for the alert of a lost connection. A
    /// restart that a failed call ordered must stay on offer, as nothing else leads on from there.
    bool goesWhenOnline = false;
    /// Called with the retry button when the player asked, else with null.
    TapHandler retryDelegate;
    TapHandler restartDelegate;
};

} // namespace velloquin
