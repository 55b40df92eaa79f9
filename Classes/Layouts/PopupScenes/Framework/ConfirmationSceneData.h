#pragma once

#include "Engine/Text/TextAlignment.h"
#include "Layouts/Framework/SceneDataBase.h"
#include "UI/TextFit.h"

#include <string>

namespace velloquin {

/// What a `ConfirmationPopup` says and does. Texts are shown as given. A handler does not close the dialog by itself.
struct Confirmation {
    std::string title = {};
    std::string body = {};
    /// Empty labels stand for "yes", "no" and "share_chat".
    std::string yesLabel = {};
    std::string noLabel = {};
    std::string postToChatLabel = {};

    /// Without one, the yes button closes the dialog.
    TapHandler yesHandler = {};
    /// Without one, there is no no button.
    TapHandler noHandler = {};
    /// With one, the dialog offers sharing: "share" takes the place of no, and a chat button is added if chat is open
    /// to the player.
    TapHandler postToChatHandler = {};
    /// In place of a handler: the button dispatches this custom event and closes the dialog.
    std::string yesEventName = {};
    std::string noEventName = {};

    /// A tap on yes disables the buttons and shows a spinning wheel.
    bool setSpinningWheel = false;
    bool useNewLines = false;
    /// With `Fit::Shrink`, centres the body vertically.
    bool centerText = false;
    /// Anything but `Fit::Shrink` makes the body as high as its text.
    Fit bodyFitType = Fit::None;
    engine::TextHAlignment bodyHorizontalAlignment = engine::TextHAlignment::Center;

    /// Seconds until the dialog calls `delayHandler` with `delayNode` and closes; 0 for never.
    int delayTimer = 0;
    TapHandler delayHandler = {};
    engine::Node* delayNode = nullptr;
    /// The body during the countdown: a format that takes `delayName` and the seconds left.
    std::string delayBody = {};
    std::string delayName = {};

    /// The dialog leads to a reload of the game, so touch is forced on while it shows.
    bool doesReloadGame = false;
    bool disableCloseButton = false;
};

/// A `Confirmation` as scene data.
class ConfirmationSceneData : public SceneDataBase, public Confirmation {
public:
    ConfirmationSceneData() = default;
    explicit ConfirmationSceneData(Confirmation confirmation) : Confirmation(std::move(confirmation)) {}

    void parseJson(const GameJSONValue& json) override;

    void setText(std::string titleText, std::string bodyText, std::string yesText = {}, std::string noText = {},
                 std::string postToChatText = {});
    void setDelayText(std::string bodyFormat, std::string name);
};

} // namespace velloquin
