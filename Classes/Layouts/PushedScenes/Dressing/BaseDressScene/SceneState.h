#pragma once

// The state of the room as a whole: how it is presented, its event, its controls and its overlays.

#include "Data/Models/Events/EventDataObject.h"
#include "Engine/Base/Ref.h"
#include "Engine/Base/Timer.h"
#include "Engine/Forward.h"
#include "Engine/Math/Geometry.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/DressingTypes.h"

#include <map>
#include <string>

namespace velloquin {

class AccessoryOverlay;
class HairOverlay;
class PlacableButton;
class PlacableLayout;
class RefineHairAndMakeupOverlay;
class StyleAdviceOverlayLayout;
class VQAnimation;
class WearingOverlay;

/// The event that the look is for.
struct EventState {
    /// A copy that the concrete scene takes, so that a refresh of the models cannot pull it away.
    EventDataObject data;
    /// One of the two events of a new player's tutorial. Their footer stays locked while the filters open and close.
    bool isNufEvent = false;
    /// -1 when the event offers none.
    std::int32_t garmentPackId = -1;
    bool showingJoinTimer = false;
    bool startedDressing = false;
    /// The closet that the scene asked for has arrived.
    bool receivedUserGarments = false;
    /// Set when an entry is confirmed: the next popup to close takes the scene with it, and a new one opens.
    bool reloadOnPopupRemoved = false;
};

/// What the concrete scenes note as a look is saved, entered or shared.
struct SubmissionState {
    engine::Ref<PlacableButton> button;
    /// False while a look is being submitted. Tiles ignore taps then, and while `popupPushed` is set.
    bool submitAllowed = true;
    bool popupPushed = false;
    bool canReview = true;
    bool runningCanEnter = false;
    bool btnSharePressed = false;
    std::int64_t createdOutfitId = 0;
    /// The server's message, kept for the popup that shows it.
    std::string callbackMessage;
};

struct TabBar {
    engine::Ref<PlacableLayout> layout;
    StyleTab current = StyleTab::None;
    /// The number of the button that shows each tab.
    std::map<StyleTab, int> buttonIndex;
    /// Switches the buttons on again, twice a second.
    engine::Timer highlightTimer;
};

/// Tuck, undo and redo. In the older layout the last two sit in panels of their own.
struct OutfitControls {
    enum class Override { None, Visible, Hidden };

    engine::Ref<PlacableButton> tuckBtn;
    engine::Ref<PlacableButton> undoBtn;
    engine::Ref<PlacableButton> redoBtn;
    engine::Ref<engine::Node> undoPanel;
    engine::Ref<engine::Node> redoPanel;
    engine::Ref<VQAnimation> redoSlide;
    /// Where the redo control rests, behind the undo button.
    engine::Vec2 redoHome;

    /// Mirrors the avatar's tuck.
    bool btnTuckToggle = false;
    /// A press is being worked on.
    bool lockCanUndo = false;
    bool lockCanRedo = false;
    /// Answers once whether the undo button shows.
    Override undoVisibilityOverride = Override::None;
};

/// The flyouts that are open. Each belongs to "flyout_placeholder" and clears its entry as it starts to close.
struct Overlays {
    engine::Ref<WearingOverlay> wearing;
    engine::Ref<HairOverlay> hair;
    engine::Ref<AccessoryOverlay> accessory;
    engine::Ref<RefineHairAndMakeupOverlay> hairAndMakeup;
    engine::Ref<StyleAdviceOverlayLayout> styleAdvice;
    bool lockWearingOverlayButton = false;
};

} // namespace velloquin
