#pragma once

#include "Engine/Base/Ref.h"
#include "UI/Layout/PlacableLayout.h"

#include <string>
#include <utility>
#include <vector>

namespace velloquin {

class PushedSceneBase;
class SliderControl;

/// The panel that the scope header opens: the location slider, the friends and clan filters and the button that asks
/// for the player's location.
class LocationSelectorExpand : public PlacableLayout {
public:
    LocationSelectorExpand() : PlacableLayout("location_selector_expand") {}
    std::string getObjectType() const override { return "LocationSelectorExpand"; }
};

/// The scope of the leaderboards: a header row that invites the player to filter, and opens in place into a panel with
/// a snapping slider of places (from the nearest, such as the city, out to everywhere), a friends filter and a clan
/// filter. It keeps the scope that the leaderboard requests send; the latest one built is `instance`.
///
/// The animation preview uses it as a plain slider with a title: stops, a title and the index the thumb is left on.
class LocationSelectorLayout : public PlacableLayout {
public:
    /// A location parameter ("city", ..., "global"), and the text that the title shows for it.
    using Stop = std::pair<std::string, std::string>;

    /// The most recently built selector; null once it is gone.
    static LocationSelectorLayout* instance;

    LocationSelectorLayout();
    explicit LocationSelectorLayout(PushedSceneBase* owner);
    ~LocationSelectorLayout() override;

    std::string getObjectType() const override { return "LocationSelectorLayout"; }
    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;
    void sectionHeaderHooked() override;
    void sectionHeaderUnhooked() override;

    void setTitleText(const std::string& text);
    /// The display text of that stop, which must exist.
    void setTitleText(int index);
    /// Only when there is a stop: with none, the title is the invitation to filter.
    void setFiteredTitleText(const std::string& text);
    void setSubTitleText(const std::string& text);

    void addLocation(Stop stop);
    void setLocations(std::vector<Stop> stops);
    const std::vector<Stop>& getLocations() const { return stops_; }
    /// A pair of empty texts outside the stops.
    Stop getLocation(int index) const;
    Stop getCurrentLocation() const { return getLocation(currentIndex_); }
    int getCurrentIndex() const { return currentIndex_; }
    void setCurrentIndex(int index) { currentIndex_ = index; }

    bool getFriendsFilter() const { return friendsFilter_; }
    bool getClanFilter() const { return clanFilter_; }
    /// The scope as the leaderboard requests send it: the filter that is on, and the stops from the chosen one out.
    std::vector<std::pair<std::string, std::string>> scopeParameters() const;

    void setOwner(PushedSceneBase* owner) { owner_ = owner; }
    void setHeaderCellIndex(int index) { headerCellIndex_ = index; }
    int getHeaderCellIndex() const { return headerCellIndex_; }

    void setFacebookFriendsToggleCallback(TapHandler callback) { friendsCallback_ = std::move(callback); }
    void setClanToggleCallback(TapHandler callback) { clanCallback_ = std::move(callback); }
    void setLocationButtonCallback(TapHandler callback) { locationButtonCallback_ = std::move(callback); }
    /// Takes the index of the stop that the thumb was left on.
    FastDelegate1<int> snapEndedCallback;

    // The buttons of the header and the panel.
    void btnLocationActivate(engine::Node* sender);
    void btnLocationSetActivate(engine::Node* sender);
    void btnTakeTapThroughTouch(engine::Node* sender);
    void btnLocationFriendsActivate(engine::Node* sender);
    void btnLocationClanActivate(engine::Node* sender);
    void toggleExpandedHeader(engine::Node* sender = nullptr);

    void sliderSnapUpdateCallback(int index);
    void sliderSnapEndedCallback(int index);

    /// Only while the panel is there; enabling also ends the spinner and the location request that it showed.
    void setLocationSetButtonEnabled(bool enabled);
    void setSliderEnabled(bool enabled);
    /// Shows that the location is being asked for, and asks the platform.
    void doLocationUpdate();

    bool isExpanded() const;
    LocationSelectorExpand* getPanel() const { return panel_.get(); }
    SliderControl* getSlider() const { return slider_.get(); }
    bool hasSpinner() const { return spinner_ != nullptr; }

private:
    void buildPanel();
    void setUpFilterButton(const char* path, const char* glyph, bool toggled, TapHandler handler);
    void expand();
    void collapse();
    void showLinkFacebookConfirmation();
    void showJoinClanConfirmation();
    // The answers to the filters' questions need nothing of the header: the hub rebuilds it whenever the header's
    // reply comes, which may be while a question is up.
    static void linkFB(engine::Node* sender);
    static void joinClan(engine::Node* sender);
    static void locationOK(engine::Node* sender);
    void saveFilters(bool clanFirst) const;

    PushedSceneBase* owner_ = nullptr;
    engine::Ref<engine::Node> spinner_;
    engine::Ref<engine::Node> sliderDisabled_;
    std::vector<Stop> stops_;
    int minimumIndex_ = 0;
    int maximumIndex_ = 0;
    int currentIndex_ = 0;
    bool friendsFilter_ = false;
    bool clanFilter_ = false;
    engine::Ref<engine::Node> sliderContainer_;
    engine::Ref<SliderControl> slider_;
    TapHandler friendsCallback_;
    TapHandler clanCallback_;
    TapHandler locationButtonCallback_;
    engine::Ref<LocationSelectorExpand> panel_;
    /// The panel shows the clan filter: the social features are on and the clan is not locked for the player.
    bool offersClanFilter_ = false;
    /// The panel shows a location request, with its filters and slider off.
    bool locationRequestShown_ = false;
    int headerCellIndex_ = -1;
};

} // namespace velloquin
