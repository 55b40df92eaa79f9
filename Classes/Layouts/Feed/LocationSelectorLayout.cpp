/*
 * Keeps the leaderboard scope in three pieces of state, the stops, the chosen index and two
 * filters, and lets a header with a fold-out panel change them. A tap on the header builds the
 * panel when there is none, then attaches it or takes it away; collapsing drops the panel and its
 * slider, so the scope itself lives in this object. The slider and filter handlers update the
 * state first and then run the callbacks, so a callback that reads scopeParameters sees the new
 * choice. The widgets come from layouts and may be absent, hence the null checks.
 */
#include "Layouts/Feed/LocationSelectorLayout.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Director.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SliderControl.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Location.h"
#include "Platform/UpdateHelper.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/SpinningWheelLayout.h"
#include "UI/Widgets/WidgetTree.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

LocationSelectorLayout* LocationSelectorLayout::instance = nullptr;

namespace {

constexpr float kArrowTurnSeconds = 0.2f;
// Absolute angle in degrees for the open state; collapse turns the arrow back to 0.
constexpr float kArrowExpanded = 180;
constexpr const char* kCollapseFunction = "LocationSelectorLayout::toggleExpandedHeader";

// A game model that has not been loaded counts as social features off.
bool socialFeaturesEnabled()
{
    const auto game = readModel<GameDataObject>();
    return game && game->socialFeaturesEnabled;
}

/// A confirmation over whatever is open, which stays beneath it.
const PopupOptions kOverPrevious{.removePrevious = false, .hidePrevious = true};

} // namespace

// Restores the saved filters with at most one of them on. Friends wins: the saved clan value is
// read only when friends is off and social features are on, so two saved "on" values give friends
// alone.
LocationSelectorLayout::LocationSelectorLayout() : PlacableLayout("location_selector_header")
{
    instance = this;
    friendsFilter_ = loadLocationFriendsToggle();
    clanFilter_ = socialFeaturesEnabled() && !friendsFilter_ && loadLocationClanToggle();
}

LocationSelectorLayout::LocationSelectorLayout(PushedSceneBase* owner) : LocationSelectorLayout()
{
    owner_ = owner;
}

LocationSelectorLayout::~LocationSelectorLayout()
{
    // A collapse still pending holds its panel, and only takes that off its parent: it may run after this has gone.
    if (instance == this)
        instance = nullptr;
}

// More than one child means the layout has been parsed already, so a repeated call leaves the
// texts and the tap handler alone.
void LocationSelectorLayout::parseLayout()
{
    if (getChildrenCount() > 1)
        return;
    PlacableLayout::parseLayout();
    setLocalizedText("txt_title", "click_here_to_filter", Fit::Shrink);
    setLocalizedText("txt_subtitle", "refine_what_leaderboards_you_see", Fit::Shrink);
    onTap("btn_location_set", &LocationSelectorLayout::toggleExpandedHeader);
    // Anchored at its centre, in the same place, so that it turns about its middle.
    if (Node* arrow = findOptional("icn_arrow")) {
        // The old anchor and size have to be read before the anchor changes, because the position
        // is shifted by the difference. An arrow 40 wide at scale 1, anchored at x 0 and placed at
        // 100, moves to 100 + 0.5 * 40 = 120 and covers the same spot.
        const engine::Vec2 anchor = arrow->getAnchorPoint();
        const engine::Size size = arrow->getContentSize();
        arrow->setAnchorPoint({0.5f, 0.5f});
        arrow->setPosition(arrow->getPositionX() + (0.5f - anchor.x) * size.width * arrow->getScaleX(),
                           arrow->getPositionY() + (0.5f - anchor.y) * size.height * arrow->getScaleY());
    }
    setChildVisible("icn_spinner", false);
}

void LocationSelectorLayout::onEnter()
{
    if (getChildrenCount() == 0 && !layoutName.empty())
        parseLayout();
    PlacableLayout::onEnter();
}

// Leaving the scene without getisExiting set changes nothing here: panel, spinner and the base
// class's exit handling all wait for the final exit.
void LocationSelectorLayout::onExit()
{
    if (!getisExiting())
        return;
    if (panel_)
        panel_->removeFromParent();
    spinner_ = nullptr;
    PlacableLayout::onExit();
}

// Turns the spinner by hand once per drawn frame, scaled by the frame time so that its speed does
// not depend on the frame rate. The new angle shows in the next frame. Clearing spinner_ is what
// stops the turning.
void LocationSelectorLayout::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    PlacableLayout::visit(renderer, parentToWorld);
    if (spinner_) {
        spinner_->setRotation(spinner_->getRotation() +
                              SpinningWheelLayout::DEFAULT_SPEED * engine::director().getDeltaTime());
    }
}

void LocationSelectorLayout::setTitleText(const std::string& text)
{
    setText("txt_title", text, Fit::Shrink);
}

// An index outside the stops gives an empty title, since getLocation answers with empty texts
// instead of failing.
void LocationSelectorLayout::setTitleText(int index)
{
    setTitleText(getLocation(index).second);
}

void LocationSelectorLayout::setFiteredTitleText(const std::string& text)
{
    if (!stops_.empty())
        setTitleText(text);
}

void LocationSelectorLayout::setSubTitleText(const std::string& text)
{
    setText("txt_subtitle", text, Fit::Shrink);
}

// Keeps the highest index in step with the list: after a third stop it is 2. A slider that already
// exists keeps the range it was built with.
void LocationSelectorLayout::addLocation(Stop stop)
{
    stops_.push_back(std::move(stop));
    maximumIndex_ = static_cast<int>(stops_.size()) - 1;
}

void LocationSelectorLayout::setLocations(std::vector<Stop> stops)
{
    stops_ = std::move(stops);
    // An empty list would give -1. Holding the maximum at 0 keeps it from falling below
    // minimumIndex_, which std::clamp in sliderSnapUpdateCallback requires.
    maximumIndex_ = std::max(static_cast<int>(stops_.size()) - 1, 0);
}

LocationSelectorLayout::Stop LocationSelectorLayout::getLocation(int index) const
{
    if (index < 0 || index >= static_cast<int>(stops_.size()))
        return {};
    return stops_[static_cast<std::size_t>(index)];
}

// Filter and location are sent together; a filter that is on does not drop the stops. With the
// stops city, state and global and index 1, the result holds state and global. A negative index
// counts as 0, and one past the end adds no stop.
std::vector<std::pair<std::string, std::string>> LocationSelectorLayout::scopeParameters() const
{
    std::vector<std::pair<std::string, std::string>> parameters;
    if (friendsFilter_)
        parameters.emplace_back("facebook_filter", "true");
    if (clanFilter_)
        parameters.emplace_back("clan_filter", "true");
    // From the chosen stop out to the widest: a wider choice sends fewer keys.
    for (int index = std::max(currentIndex_, 0); index < static_cast<int>(stops_.size()); ++index)
        parameters.push_back(stops_[static_cast<std::size_t>(index)]);
    return parameters;
}

void LocationSelectorLayout::btnLocationActivate(Node* sender)
{
    if (locationButtonCallback_)
        locationButtonCallback_(sender);
}

void LocationSelectorLayout::btnLocationSetActivate(Node* sender)
{
    if (locationButtonCallback_)
        locationButtonCallback_(sender);
}

// Deliberately empty: buildPanel ties it to the panel's transparent button, which swallows the
// touch, so a tap between the controls does nothing.
void LocationSelectorLayout::btnTakeTapThroughTouch(Node*) {}

// Records the choice while the thumb moves from stop to stop. With no stops the range is 0 to 0,
// so the index becomes 0 and the title keeps its invitation.
void LocationSelectorLayout::sliderSnapUpdateCallback(int index)
{
    currentIndex_ = std::clamp(index, minimumIndex_, maximumIndex_);
    // Without stops there is no title to take from them.
    if (!stops_.empty())
        setTitleText(currentIndex_);
}

// Ignores its argument and reports currentIndex_, the clamped value that sliderSnapUpdateCallback
// stored. It therefore relies on the update for the last stop having come first.
void LocationSelectorLayout::sliderSnapEndedCallback(int)
{
    if (snapEndedCallback)
        snapEndedCallback(currentIndex_);
}

// Marks the end of a location request when enabling. Hiding the spinner and dropping the reference
// belong together: the first takes it off the screen, the second ends its rotation in visit. The
// request flag is cleared as it is tested, so a second enabling call does not switch the slider
// back on after a filter has switched it off.
void LocationSelectorLayout::setLocationSetButtonEnabled(bool enabled)
{
    if (!panel_)
        return;
    panel_->setChildEnabled("btn_location_set", enabled);
    if (enabled && spinner_) {
        spinner_->setVisible(false);
        spinner_ = nullptr;
    }
    // Departure: the request that the set button ends gives back the filters and the slider that it took away. A
    // request that timed out and was not tried again left them off until the panel was built anew.
    if (enabled && std::exchange(locationRequestShown_, false))
        setSliderEnabled(true);
}

// Covers the two filter buttons as well as the slider. Disabling reaches the clan button whenever
// social features are on, while enabling also needs offersClanFilter_.
void LocationSelectorLayout::setSliderEnabled(bool enabled)
{
    if (!panel_)
        return;
    panel_->setChildEnabled("btn_location_friends", enabled);
    // Departure: enabling gives back only what the panel offered. The clan filter stays off while it is hidden (the
    // clan is locked for the player), and a slider without stops has nothing to choose.
    if (socialFeaturesEnabled() && (!enabled || offersClanFilter_))
        panel_->setChildEnabled("btn_location_clan", enabled);
    if (slider_)
        slider_->setEnabled(enabled && !stops_.empty());
}

// Shows the request in the panel before asking the platform, so that an answer arriving at once
// finds the flag and the spinner already set. Without a panel there is nothing to show and the
// request simply starts.
void LocationSelectorLayout::doLocationUpdate()
{
    if (getChildrenCount() > 0 && panel_) {
        locationRequestShown_ = true;
        panel_->setChildEnabled("btn_location_set", false);
        if (Node* spinner = findOptional("icn_spinner")) {
            spinner->setVisible(true);
            spinner_ = spinner;
        }
        setSliderEnabled(false);
    }
    startLocationUpdates();
}

// A panel that has been built but not attached counts as closed, which is why toggleExpandedHeader
// goes on to expand right after buildPanel.
bool LocationSelectorLayout::isExpanded() const
{
    return panel_ && panel_->getParent();
}

// The first tap builds and opens. The next one collapses and gives up the panel, so the tap after
// that builds a fresh one from the current filters, stops and index.
void LocationSelectorLayout::toggleExpandedHeader(Node*)
{
    if (!panel_)
        buildPanel();
    if (isExpanded())
        collapse();
    else
        expand();
}

// Needs panel_ to be set. A button missing from the layout is skipped, and its handler with it.
void LocationSelectorLayout::setUpFilterButton(const char* path, const char* glyph, bool toggled, TapHandler handler)
{
    auto* button = panel_->findOptional<PlacableButton>(path);
    if (!button)
        return;
    button->setLabel(HudTopLayout::getFontSymbol(glyph));
    button->setToggled(toggled);
    button->showNormalState();
    button->setSwallowTouches(true);
    panel_->onTap(path, handler);
}

// Creates the panel and fills it from this object's state, without attaching it. Whatever changes
// later, such as the list of stops or the clan lock, reaches the controls at the next build unless
// a setter passes it on.
void LocationSelectorLayout::buildPanel()
{
    panel_ = createLayout<LocationSelectorExpand>();
    sliderContainer_ = panel_->findOptional("slider");

    setUpFilterButton("btn_location_friends", "persons", friendsFilter_,
                      {this, &LocationSelectorLayout::btnLocationFriendsActivate});
    const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(HudTopLayout::getCachedUserID());
    // Without a progress tracker the clan counts as unlocked, so the social features alone decide
    // whether the filter is offered.
    const bool clanLocked = tracker && tracker->lockedFeatures.clanJoin;
    offersClanFilter_ = socialFeaturesEnabled() && !clanLocked;
    locationRequestShown_ = false;
    if (!offersClanFilter_) {
        if (auto* clan = panel_->findOptional<PlacableButton>("btn_location_clan")) {
            clan->setLabel(HudTopLayout::getFontSymbol("people"));
            clan->setVisibleAndEnabled(false);
        }
    } else {
        setUpFilterButton("btn_location_clan", "people", clanFilter_,
                          {this, &LocationSelectorLayout::btnLocationClanActivate});
    }
    if (auto* set = panel_->findOptional<PlacableButton>("btn_location_set")) {
        set->setLabel(HudTopLayout::getFontSymbol("target"));
        set->setSwallowTouches(true);
        panel_->onTap("btn_location_set", {this, &LocationSelectorLayout::btnLocationActivate});
    }
    sliderDisabled_ = panel_->findOptional("slider_disabled");
    if (sliderDisabled_)
        sliderDisabled_->setVisible(false);

    minimumIndex_ = 0;
    maximumIndex_ = std::max(static_cast<int>(stops_.size()) - 1, 0);
    auto* track = panel_->findOptional<engine::Sprite>("slider.bg");
    auto* thumb = panel_->findOptional<engine::Sprite>("slider.grip");
    // A counted reference, not a plain pointer: the notch is taken off its parent below, and the
    // parent may hold the last other reference to it.
    const engine::Ref<engine::Sprite> notch = panel_->findOptional<engine::Sprite>("div");
    // If the container, the track or the thumb is missing, slider_ stays null, and the other
    // methods test for that before they use it.
    if (sliderContainer_ && track && thumb) {
        slider_ = engine::make<SliderControl>();
        slider_->setEnabled(!stops_.empty());
        slider_->setMinimumValue(static_cast<float>(minimumIndex_));
        slider_->setMaximumValue(static_cast<float>(maximumIndex_));
        slider_->snapToPoints = true;
        slider_->ownerScene = owner_;
        slider_->snapEndedDelegate = {this, &LocationSelectorLayout::sliderSnapEndedCallback};
        slider_->snapUpdateDelegate = {this, &LocationSelectorLayout::sliderSnapUpdateCallback};
        slider_->initWithSprites(track, thumb);
        sliderContainer_->addChild(slider_);
        if (notch) {
            notch->removeFromParent(false);
            slider_->setSnapPointsNotch(notch);
        }
        // Puts the thumb back on the stop chosen before the panel was last closed. It comes after
        // the range, the sprites and the notch, which the position depends on.
        slider_->setSliderSnapIndex(currentIndex_);
    }
    if (auto* through = panel_->findOptional<PlacableButton>("btn_transparent")) {
        through->setSwallowTouches(true);
        panel_->onTap("btn_transparent", {this, &LocationSelectorLayout::btnTakeTapThroughTouch});
    }
}

// Requires panel_, as its height is read here. The height must be read before panel_ is moved
// away, and it has to match what expand added, or the list's cell would keep a wrong size.
void LocationSelectorLayout::collapse()
{
    if (Node* arrow = findOptional("icn_arrow")) {
        // A quick second tap can arrive during the 0.2 second turn. Stopping the running action
        // keeps two rotations from pulling at the arrow; the target angle is absolute, so an
        // interrupted turn still ends correctly.
        arrow->stopAllActions();
        arrow->runAction(engine::actions::rotateTo(kArrowTurnSeconds, 0));
    }
    const float height = panel_->getContentSize().height;
    PlacableScrollView* list = owner_ ? owner_->getScrollView() : nullptr;
    if (list && headerCellIndex_ >= 0)
        list->removeCellExpansionData(headerCellIndex_, height);
    if (sliderContainer_)
        sliderContainer_->removeAllChildren();
    // The members are cleared at once, although the panel leaves its parent later. From here on
    // isExpanded is false, and another tap builds a new panel instead of reusing the one about to
    // go.
    slider_ = nullptr;
    // Not inside the tap that asked for it: the panel's own button may be the one being tapped.
    engine::Ref<LocationSelectorExpand> panel = std::move(panel_);
    // The lambda captures the counted reference by value, which keeps the panel alive until the
    // deferred removal has run.
    UpdateHelper::addPreUpdateFunc(kCollapseFunction,
                                   [panel] { PlacableLayout::deferredRemoveFromParent(panel.get()); });
    sliderContainer_ = nullptr;
    sliderDisabled_ = nullptr;
}

// Grows the header's cell in the list by the panel's height, then hangs the panel below the
// header: a panel 300 high adds 300 to the cell and sits at y -300.
void LocationSelectorLayout::expand()
{
    const float height = panel_->getContentSize().height;
    PlacableScrollView* list = owner_ ? owner_->getScrollView() : nullptr;
    // The animation preview holds the selector in no list: the panel opens in place, and no cell grows.
    if (list && headerCellIndex_ >= 0)
        list->addCellExpansionData(headerCellIndex_, height);
    panel_->setPosition(0, -height);
    addChild(panel_);
    if (slider_)
        slider_->snapToPoints = true;
    if (Node* arrow = findOptional("icn_arrow")) {
        arrow->stopAllActions();
        arrow->runAction(engine::actions::rotateTo(kArrowTurnSeconds, kArrowExpanded));
    }
}

// Closes an open panel, then has the button and the background swallow touches for as long as the
// header is hooked. Unhooking reverses the touch settings but does not reopen the panel.
void LocationSelectorLayout::sectionHeaderHooked()
{
    if (isExpanded())
        collapse();
    setChildSwallowsTouches("btn_location_set", true);
    if (auto* bg = dynamic_cast<TouchDelegate*>(getPlacableChildByName(this, "bg")))
        bg->setSwallowTouches(true);
}

void LocationSelectorLayout::sectionHeaderUnhooked()
{
    setChildSwallowsTouches("btn_location_set", false);
    if (auto* bg = dynamic_cast<TouchDelegate*>(getPlacableChildByName(this, "bg")))
        bg->setSwallowTouches(false);
}

// Writes both values every time, because a tap on one filter also clears the other. Saving just
// the tapped one could bring both back as on. The flag puts the tapped filter's value first.
void LocationSelectorLayout::saveFilters(bool clanFirst) const
{
    if (clanFirst) {
        saveLocationClanToggle(clanFilter_);
        saveLocationFriendsToggle(friendsFilter_);
    } else {
        saveLocationFriendsToggle(friendsFilter_);
        saveLocationClanToggle(clanFilter_);
    }
}

// Switches the friends filter and clears the clan filter. With clan on, the first tap gives
// friends alone and a second tap leaves both off. A player who is not linked gets the question
// instead, and no filter or saved value changes.
void LocationSelectorLayout::btnLocationFriendsActivate(Node* sender)
{
    // Without the account's details the player counts as not linked.
    const std::int64_t facebookId =
        readField(HudTopLayout::getCachedUserID(), &UserDetailsDataObject::facebookId, std::int64_t{0});
    if (facebookId <= 0) {
        showLinkFacebookConfirmation();
        return;
    }
    // Nothing in this method turns the slider on again; that takes setSliderEnabled(true) or a
    // newly built panel.
    if (slider_)
        slider_->setEnabled(false);
    clanFilter_ = false;
    friendsFilter_ = !friendsFilter_;
    if (auto* button = dynamic_cast<PlacableButton*>(sender)) {
        button->setToggled(friendsFilter_);
        button->showNormalState();
    }
    if (panel_) {
        if (auto* clan = panel_->findOptional<PlacableButton>("btn_location_clan"))
            clan->setToggled(false);
    }
    // Saved before the callback, so whatever the callback starts finds the members and the stored
    // values in agreement.
    saveFilters(false);
    if (friendsCallback_)
        friendsCallback_(sender);
}

// The counterpart of btnLocationFriendsActivate, with a clan id above 0 as its condition. A
// missing user model reads as 0 and leads to the question about joining.
void LocationSelectorLayout::btnLocationClanActivate(Node* sender)
{
    const std::int32_t clanId = readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId, 0);
    if (clanId <= 0) {
        showJoinClanConfirmation();
        return;
    }
    if (slider_)
        slider_->setEnabled(false);
    friendsFilter_ = false;
    clanFilter_ = !clanFilter_;
    if (auto* button = dynamic_cast<PlacableButton*>(sender)) {
        button->setToggled(clanFilter_);
        button->showNormalState();
    }
    if (panel_) {
        if (auto* friends = panel_->findOptional<PlacableButton>("btn_location_friends"))
            friends->setToggled(false);
    }
    saveFilters(true);
    if (clanCallback_)
        clanCallback_(sender);
}

// Mind the roles: the "yes" button carries the cancel text and just closes the popup, while the
// "no" button carries the link text and goes on to linkFB. Swapping the handlers without the
// labels would reverse the answers.
void LocationSelectorLayout::showLinkFacebookConfirmation()
{
    showConfirmation({.title = StringUtil::getUpperString(localized("link_facebook")),
                      .body = localized("facebook_not_linked_leaderboard"),
                      .yesLabel = localized("cancel"),
                      .noLabel = localized("link"),
                      .yesHandler = &LocationSelectorLayout::locationOK,
                      .noHandler = &LocationSelectorLayout::linkFB},
                     kOverPrevious);
}

// Uses the same reversed roles as the Facebook question: "yes" cancels, "no" leads to joinClan.
void LocationSelectorLayout::showJoinClanConfirmation()
{
    showConfirmation({.title = localized("not_part_of_clan"),
                      .body = localized("join_the_clan"),
                      .yesLabel = localized("cancel"),
                      .noLabel = localized("join"),
                      .yesHandler = &LocationSelectorLayout::locationOK,
                      .noHandler = &LocationSelectorLayout::joinClan},
                     kOverPrevious);
}

void LocationSelectorLayout::locationOK(Node*)
{
    sceneStack().popPopup();
}

// The question is taken off the stack before the account popup goes on, so kReplacePrevious
// applies to what lay beneath the question.
void LocationSelectorLayout::linkFB(Node*)
{
    sceneStack().popPopup(true);
    sceneStack().pushPopup("AccountInfoPopup", "generic", engine::make<AccountInfoPopupSceneData>(), kReplacePrevious);
}

// Pops nothing itself, unlike linkFB, and hands over to goToClanPopup directly.
void LocationSelectorLayout::joinClan(Node*)
{
    goToClanPopup(-1, 0, false);
}

} // namespace velloquin
