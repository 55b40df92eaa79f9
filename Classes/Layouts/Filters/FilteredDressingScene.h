#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

namespace velloquin {

class EventDataObject;
class FilterLayoutController;
class PlacableLayout;
class RefineHairAndMakeupOverlay;

/// The filter-layout kind with two groups, "Unworn" at the top and every type on show.
inline constexpr int kCompactFilterLayout = 3;

/// What the filter widgets need of the dressing room. The dressing scene, a PlacableLayout, derives from it.
class FilteredDressingScene {
public:
    /// The current scene if it is a dressing scene, else null.
    static FilteredDressingScene* current();
    /// The scene as a layout, for "content_empty" and the widgets of "filter_closet".
    PlacableLayout& asLayout();

    /// 0 to 3.
    virtual int getFilterLayoutKind() const = 0;
    /// Null until the scene has made it.
    virtual FilterLayoutController* getFilterLayoutController() const = 0;
    /// Null without an event.
    virtual const EventDataObject* getFilterEvent() const = 0;
    virtual bool checkIfAvatarLoaded() = 0;
    virtual std::vector<std::int32_t> getWornGarments() = 0;

    /// Applies the filter model's selection to the garment list.
    virtual void activateFilterButton(engine::Node* sender) = 0;
    virtual void launchGarmentPackPopup(engine::Node* sender) = 0;
    /// The slide-in panel is closing.
    virtual void enableButtonsOnFilter() = 0;
    virtual void onOverlayOpeningClosing(bool opening) = 0;
    virtual void safeActivateShareTextArea(bool active) = 0;

    /// An event scene's selection is saved from one visit to the next.
    virtual bool isEventStyleScene() const { return false; }
    /// An event scene selects its season here.
    virtual void setSeasonAsNeeded() {}

    /// Empties the hair tab, selects its sub-tab 1 and builds it again. False when there is no hair tab controller.
    virtual bool showRefinedHair() = 0;
    /// Selects the makeup sub-tab 1 and builds the makeup tab again.
    virtual void showRefinedMakeup() = 0;
    /// The scene data's one-shot flag that asks for the "apply" pixel of hair or of makeup; taking it clears it.
    virtual bool takeApplyPixelRequest(bool hair) = 0;
    virtual void setHairAndMakeupOverlay(RefineHairAndMakeupOverlay* overlay) = 0;

protected:
    virtual ~FilteredDressingScene() = default;
};

} // namespace velloquin
