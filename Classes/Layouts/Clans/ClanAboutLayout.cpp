/*
 * Fills a scroll list with the rows that present one clan: a header with picture, name and leader,
 * then description, settings and figures, under a countdown row while a boost runs.
 * `createModules` copies what it needs from the cached clan and passes it to the helpers that add
 * the rows; `reloadScene` clears the list and runs it again. The tap handlers are made once, in
 * the constructor, and every rebuild uses them again. A scheduled `update` sends a picked picture
 * to the server and refreshes the countdown. Leaving the clan runs from a question through a
 * server call to `leaveReplied`, which works without the card, since the card may be gone by then.
 */
#include "Layouts/Clans/ClanAboutLayout.h"

#include "Chat/ChatClient.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Base/Scheduler.h"
#include "Layouts/Clans/ClanCodes.h"
#include "Layouts/Clans/ClanEditing.h"
#include "Layouts/Clans/ClanLeaving.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Clans/HousePicLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClanCreateEditSceneData.h"
#include "Layouts/PopupScenes/Clans/ClanPopup.h"
#include "Layouts/PopupScenes/Clans/GenericClanSettingsSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Framework/ConfirmationSceneData.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Network/ActionDataManager.h"
#include "Network/ActionManager.h"
#include "Network/ServerCall.h"
#include "Network/WorkQueue.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Preferences.h"
#include "Platform/UpdateHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Layout/WhileAlive.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

namespace {

/// A picture smaller than this in both directions is refused.
constexpr int kSmallestPictureSide = 316;
/// The countdown is checked on every so many frames.
constexpr int kBoostCheckFrames = 20;
/// While the first poll has not set the server's clock, the check waits a few frames.
constexpr int kBoostWaitFrames = 3;
// Work is registered under these names and withdrawn by the same ones, so both sides have to use
// the constant.
constexpr const char* kTooSmallFunction = "ClanAboutLayout::showTooSmallPopup";
constexpr const char* kUpdateKey = "ClanAboutLayout::update";

std::string upper(const std::string& text)
{
    return StringUtil::getUpperString(text, StringUtil::getLocale());
}

// Only an exact match counts as modern. With any other version the leader flags are not updated
// and both header buttons are hidden.
bool isModern()
{
    return HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion;
}

/// The clan's region, language and privacy, for the settings of the advanced search.
std::string subtitleOf(const ClanDataObject& clan)
{
    // The region always opens the line, which is why each later part brings its own comma.
    std::string subtitle = clans::regionName(clan.region);
    // A language that the table does not list has a negative index and is left out.
    if (clans::languageIndex(clan.language) >= 0)
        subtitle += ", " + clans::languageName(clan.language);
    // Closed wins over private: a clan with status "2" that is also invite-only is shown as closed
    // alone.
    if (clan.status == "2")
        subtitle += ", " + localized("fashion_settings_closed");
    else if (clan.inviteOnly)
        subtitle += ", " + localized("fashion_settings_private");
    return subtitle;
}

} // namespace

// A card for a member of another clan gets no scheduled `update`, and `checkToAddPricingAlert`
// gives it no countdown either. The handlers have to exist before `createModules` runs, since the
// rows take copies of them.
ClanAboutLayout::ClanAboutLayout(PlacableScrollView* list, std::int64_t clanId, bool memberOfOtherClan,
                                 ClanPopup* popup)
    : list_(list), clanId_(clanId), memberOfOtherClan_(memberOfOtherClan), clanPopup_(popup)
{
    using Method = void (ClanAboutLayout::*)(Node*);
    const auto forRows = [this](Method method) { return whileAlive(*this, TapHandler(this, method)); };
    // A question sits in a popup of its own and can still be up when the card is gone. Its
    // handlers therefore carry a fallback that closes the dialog, while those of the rows need
    // none.
    const auto forQuestions = [this](Method method) {
        return whileAlive(*this, TapHandler(this, method), &closeOrphanedDialog);
    };
    handlers_ = {
        .picture = forRows(&ClanAboutLayout::imageButtonHandler),
        .search = forRows(&ClanAboutLayout::searchButtonHandler),
        .edit = forRows(&ClanAboutLayout::activateEditClan),
        .leave = forRows(&ClanAboutLayout::activateLeaveClan),
        .members = forRows(&ClanAboutLayout::openPopupMembers),
        .cancelLeave = forQuestions(&ClanAboutLayout::cancelLeaveClan),
        .closeQuestion = forQuestions(&ClanAboutLayout::okConfirmed),
    };
    // The card never joins the scene graph itself, where a node's own update would wait for it: its rows do.
    if (!memberOfOtherClan_)
        engine::scheduler().schedule(this, kUpdateKey, [this](float dt) { update(dt); });
}

ClanAboutLayout::~ClanAboutLayout()
{
    // The popup's reporting mark is otherwise cleared when focus returns to the card, which can no
    // longer happen once the card is destroyed.
    if (clanPopup_)
        clanPopup_->setReportingClan(false);
    // The queued function captures `this`; left in the queue, it would run on a destroyed card.
    UpdateHelper::removeUpdateFuncByName(kTooSmallFunction);
    killCallbacks();
}

void ClanAboutLayout::killCallbacks()
{
    // The condition mirrors the one in the constructor, so only a card that scheduled `update`
    // withdraws it. Afterwards a picked picture is no longer sent and the countdown stands still.
    PlacableLayout::killCallbacks();
    if (!memberOfOtherClan_)
        engine::scheduler().unschedule(this, kUpdateKey);
}

void ClanAboutLayout::reloadScene()
{
    // The countdown row is not made anew by the rebuild: `checkToAddPricingAlert` returns at once
    // while `boostRow_` is set, so repeated reloads do not stack up countdowns.
    if (list_)
        list_->clearData(headerRows_);
    createModules();
}

// Building the card

void ClanAboutLayout::createModules()
{
    // Comes before the clan is looked up, so the countdown can appear even when the clan is not
    // cached and the rest of the card stays empty. It also puts the countdown in ahead of the
    // card's own rows.
    checkToAddPricingAlert();
    if (!list_)
        return;

    std::string name, description, subtitle, photo;
    std::set<std::int32_t> leaders, coleaders;
    bool inviteOnly = false;
    std::int32_t closetValue = 0, seasonalClosetValue = 0, photoVersion = 0;
    int memberCount = 0, activeCount = 0;
    {
        // Everything is copied inside this block, so the handle on the clan is released before the
        // rows are built and the helpers read models of their own.
        const auto clan = readModel<ClanDataObject>(static_cast<std::int32_t>(clanId_));
        if (!clan)
            return;
        leaders = clan->leaders;
        coleaders = clan->coleaders;
        name = clan->name;
        description = clan->desc;
        inviteOnly = clan->inviteOnly;
        closetValue = clan->closetValue;
        seasonalClosetValue = clan->seasonalClosetValue;
        memberCount = static_cast<int>(clan->members.size());
        activeCount = static_cast<int>(clan->activeUsers.size());
        photo = clan->clanPhoto;
        photoVersion = clan->clanPhotoVersion;
        if (isFeatureOn(Feature::AdvancedClanSearch))
            subtitle = subtitleOf(*clan);
    }
    const std::int32_t viewerId = HudTopLayout::getCachedUserID();
    const std::int64_t viewerClanId = readField(viewerId, &UserDataObject::clanId);
    // Must come before `addHeader`, which picks the buttons and the picture's tap by `isLeader_`.
    if (isModern()) {
        isLeader_ = leaders.contains(viewerId);
        isCoLeader_ = coleaders.contains(viewerId);
    }
    // Both ids are narrowed to 32 bits, the width by which the clan is also looked up, so that
    // they compare alike.
    const bool isOwnClan = static_cast<std::int32_t>(viewerClanId) == static_cast<std::int32_t>(clanId_);

    // The set is ordered, so the leader shown is the one with the smallest id: of 70 and 12 it is
    // 12. Zero stands for a clan without leaders.
    addHeader(photo, photoVersion, inviteOnly, leaders.empty() ? 0 : *leaders.begin(), name, isOwnClan);
    if (!description.empty()) {
        auto* text = PlacableLayout::createAndParseLayout("story_txt_alt");
        text->setText("txt", description, Fit::GrowHeight);
        list_->addRow(text);
    }
    if (!subtitle.empty() && isFeatureOn(Feature::AdvancedClanSearch)) {
        auto* small = PlacableLayout::createAndParseLayout("base_txt_small");
        small->setText("txt", subtitle, Fit::Shrink);
        list_->addRow(small);
    }
    addSpacer();
    list_->addRow(PlacableLayout::createAndParseLayout("clan_header_divider"));
    addSpacer();
    addFigures(closetValue, seasonalClosetValue, memberCount, activeCount);
    addSpacer();
    addCentred(PlacableLayout::createAndParseLayout("story_divider"));
}

void ClanAboutLayout::addCentred(PlacableLayout* row)
{
    // The divider is drawn for the narrower lists of popups; in this one its rule would stand off to the left.
    const float spare = list_->getContentSize().width - row->getContentSize().width;
    // In a list 600 wide, a row of 500 leaves 100 to spare: each child moves right by 50 and the
    // row becomes 600 wide. A row that already fills the list or exceeds it is added unchanged.
    if (spare > 0) {
        for (Node* child : row->getChildren())
            child->setPositionX(child->getPositionX() + spare / 2);
        row->setContentSize({list_->getContentSize().width, row->getContentSize().height});
    }
    list_->addRow(row);
}

void ClanAboutLayout::addHeader(const std::string& photo, int photoVersion, bool inviteOnly, std::int32_t leaderId,
                                const std::string& name, bool isOwnClan)
{
    header_ = PlacableLayout::createAndParseLayout("clan_header");
    // Cleared first, so that the line stays empty when the clan has no leader or the leader's
    // profile is not cached.
    header_->setText("txt_subtitle", "");
    if (leaderId != 0) {
        if (const auto leader = readModel<UserProfileDataObject>(leaderId)) {
            header_->setText("txt_subtitle", HudTopLayout::getFontSymbol("crown") + " " + leader->userName,
                             Fit::Shrink);
        }
    }
    if (Node* placeholder = header_->findOptional("clan_pic")) {
        picture_ = engine::make<HousePicLayout>(photo, photoVersion, inviteOnly, placeholder);
        placeholder->addChild(picture_);
        picture_->parseLayout();
        // The picture can be tapped only by a leader, and only where the card has a clan scene,
        // which is told while the picker is open.
        if (isLeader_ && clanScene_)
            picture_->setButtonHandler(handlers_.picture, true, false, false);
    }
    header_->setText("txt_title", name, Fit::Shrink);

    // Both buttons belong to the viewer's own clan. The first searches; the second edits for a
    // leader and leaves for everyone else, so a leader's way out is not in this header.
    if (isModern() && isOwnClan) {
        header_->setGlyph("btn_1", "magnifier");
        header_->onTap("btn_1", handlers_.search);
        if (isLeader_) {
            header_->setGlyph("btn_2", "pencil");
            header_->onTap("btn_2", handlers_.edit);
        } else {
            header_->setGlyph("btn_2", "exit");
            header_->onTap("btn_2", handlers_.leave);
        }
    } else {
        header_->setVisibleAndEnabled("btn_1", false);
        header_->setVisibleAndEnabled("btn_2", false);
    }
    list_->addRow(header_);
    // `clanPhotoUrl_` survives a rebuild. After an upload it holds the address from the server's
    // reply, which here replaces the one from the cached clan that the picture was just made with.
    updateClanProfilePicture();
}

void ClanAboutLayout::addFigures(std::int32_t closetValue, std::int32_t seasonalClosetValue, int memberCount,
                                 int activeCount)
{
    // Returns the figure so that the caller can attach a tap to it, as is done for the members.
    const auto addStat = [this](const std::string& text, const std::string& subtext) {
        auto* stat = PlacableLayout::createAndParseLayout("profile_stat");
        stat->setText("txt_title", text, Fit::Shrink);
        stat->setText("txt_subtitle", subtext, Fit::Shrink);
        list_->addData(stat);
        return stat;
    };
    const std::string hanger = HudTopLayout::getFontSymbol("hanger");
    const bool borrowFromClan = isFeatureOn(Feature::ClanBorrow);
    // The features decide how many figures appear: four with `ClanBorrow`, three with only
    // `FacebookBorrowWithClan` (the seasonal closet, the members and the active ones), and two
    // with neither.
    if (borrowFromClan) {
        addStat(StringUtil::format("%s %s", hanger, StringUtil::FormatWithCommas(closetValue)), localized("closet"));
    }
    if (borrowFromClan || isFeatureOn(Feature::FacebookBorrowWithClan)) {
        std::string season;
        if (const auto game = readModel<GameDataObject>())
            season = StringUtil::format("%s %d", game->currentSeason, game->currentYear);
        addStat(StringUtil::format("%s $%s", hanger, StringUtil::formatBMK(seasonalClosetValue)),
                season + " " + localized("closet"));
    }
    auto* members = addStat(StringUtil::format("%s %d", HudTopLayout::getFontSymbol("people"), memberCount),
                            localized("clan_members"));
    // Only the popup has a members tab to switch to, so elsewhere the figure does not react to
    // taps.
    if (clanPopup_)
        members->onTap("btn", handlers_.members);
    addStat(StringUtil::format("%s %d", HudTopLayout::getFontSymbol("persons"), activeCount),
            localized("clan_members_tab_active"));
}

void ClanAboutLayout::openPopupMembers(Node* sender)
{
    if (!clanPopup_)
        return;
    // The members are reached through a different action of the popup when it shows the frenzy
    // tab.
    if (clanPopup_->getShowFrenzyTab())
        clanPopup_->TabSubActionTwo(sender);
    else
        clanPopup_->tabActionTwo(sender);
}

void ClanAboutLayout::addSpacer()
{
    // At a minimum scale of 0.5 the gap is 15 on a phone and 30 on other devices.
    const float height = (DeviceInfo::isDevicePhone() ? 30.0f : 60.0f) * Placer::getMinScale();
    list_->addRow(PlacableLayout::createBaseSpacer(list_->getContentSize().width, height));
}

// The clan's picture

void ClanAboutLayout::imageButtonHandler(Node*)
{
    // Set before the picker opens and cleared on each way back, in `imageSelected` and
    // `imageSelectionCancelled`. A new way out of the picker has to clear it too, or the scene
    // would go on believing that a picture is being picked.
    if (clanScene_)
        clanScene_->setPickingImage(true);
    launchMediaPicker(this);
}

void ClanAboutLayout::imageSelected(const std::string& picture, int width, int height)
{
    // One side of sufficient length is enough: 400 by 200 passes, 315 by 315 is refused.
    if (width < kSmallestPictureSide && height < kSmallestPictureSide) {
        // The picker is down either way, so the scene may ask the server again.
        if (clanScene_)
            clanScene_->setPickingImage(false);
        UpdateHelper::addPreUpdateFunc(kTooSmallFunction, [this] { showTooSmallPopup(); });
        return;
    }
    // Nothing is sent here: the next `update` sees the flag and makes the call. A second picture
    // picked before that replaces the first.
    pickedPicture_ = picture;
    uploadPending_ = true;
    if (clanScene_)
        clanScene_->setPickingImage(false);
}

void ClanAboutLayout::imageSelectionCancelled()
{
    if (clanScene_)
        clanScene_->setPickingImage(false);
}

void ClanAboutLayout::showTooSmallPopup()
{
    showConfirmation({.body = localized("localization_small_img"),
                      .yesLabel = localized("localization_ok"),
                      .yesHandler = handlers_.closeQuestion});
}

void ClanAboutLayout::update(float)
{
    if (uploadPending_) {
        // Lowered before the call, so each picked picture is sent once and not again on every
        // frame until the reply.
        uploadPending_ = false;
        callServer(this, "UploadClanImage", {{"img", pickedPicture_}, {"clan_id", clanId_}},
                   &ClanAboutLayout::imageUploaded);
    }
    if (saleActive_ && boostRow_) {
        ++boostFrameCounter_;
        // The check runs when the counter reaches a multiple of 20.
        // `checkAndUpdateOrRemovePricingAlert` may turn the counter back to bring the next check
        // forward.
        if (boostFrameCounter_ % kBoostCheckFrames == 0)
            checkAndUpdateOrRemovePricingAlert();
    }
}

void ClanAboutLayout::imageUploaded(const GameJSONValue& data, bool success, bool)
{
    // A failed upload, or a reply without an address, leaves the shown picture as it was.
    if (success && data.HasMember("url")) {
        clanPhotoUrl_ = data["url"].GetString();
        updateClanProfilePicture();
    }
}

void ClanAboutLayout::updateClanProfilePicture()
{
    // The cached clan is asked only while no address is known, so an uploaded picture is not
    // overwritten by an older cached one.
    if (clanPhotoUrl_.empty()) {
        if (const auto clan = readModel<ClanDataObject>(static_cast<std::int32_t>(clanId_)))
            clanPhotoUrl_ = clan->clanPhoto;
    }
    if (!StringUtil::isPresent(clanPhotoUrl_) || !picture_)
        return;
    picture_->setPhotoUrl(clanPhotoUrl_);
    picture_->updateUserProfilePicture();
}

// The boost countdown

void ClanAboutLayout::checkToAddPricingAlert()
{
    // The player's own boost comes first, then the clan's purchase period. At time 1000, with the
    // player's boost ended at 900 and the clan's period ending at 1300, the row counts down 300
    // seconds with the text for players who are not eligible. An end equal to the current time
    // counts as over, and if both are over no row is added.
    if (boostRow_ || memberOfOtherClan_)
        return;
    const std::int64_t now = serverNow();
    boostEndTime_ = readField(HudTopLayout::getCachedUserID(), &UserDataObject::fhBoostExpires);
    if (now < boostEndTime_) {
        notEligibleForSale_ = false;
        addPricingAlert();
        return;
    }
    boostEndTime_ = readField(static_cast<std::int32_t>(clanId_), &ClanDataObject::fhBoostPurchaseEndTime);
    if (now < boostEndTime_) {
        notEligibleForSale_ = true;
        addPricingAlert();
    }
}

void ClanAboutLayout::addPricingAlert()
{
    if (boostRow_) {
        saleActive_ = true;
        checkAndUpdateOrRemovePricingAlert();
        return;
    }
    if (!list_)
        return;
    boostRow_ = PlacableLayout::createAndParseLayout("alert");
    if (ScrollCell* cell = list_->addSectionHeader(boostRow_))
        cell->setSectionHeader(true);
    // Set before the first check, which may clear it again if the time has run out meanwhile.
    // While it is false, `update` does not check the countdown.
    saleActive_ = true;
    checkAndUpdateOrRemovePricingAlert();
    boostRow_->onTap("btn", [] {});
}

void ClanAboutLayout::checkAndUpdateOrRemovePricingAlert()
{
    if (ActionDataManager::singleton()->isFirstPollPending()) {
        // Turning the counter back by 3 brings the next check after three frames instead of
        // twenty: from 20 it goes to 17 and is at 20 again three frames later. Called from
        // `addPricingAlert` with the counter at 0, it goes to -3 and returns to 0, which is also a
        // multiple of 20.
        boostFrameCounter_ -= kBoostWaitFrames;
        return;
    }
    const std::int64_t remaining = boostEndTime_ - serverNow();
    if (remaining <= 0) {
        removePricingAlert();
        return;
    }
    // Several checks can fall within the same second; the text is built again only when the number
    // of seconds has changed.
    if (remaining == countdown_)
        return;
    countdown_ = remaining;
    const std::string duration = StringUtil::secondsToDHMFormatted(static_cast<std::int32_t>(remaining));
    const std::string key = notEligibleForSale_ ? "pricing_alert_inelligible_chat_txt" : "pricing_alert_chat_txt";
    updatePricingAlert(upper(localized(key, duration)));
}

void ClanAboutLayout::updatePricingAlert(const std::string& text)
{
    if (boostRow_)
        boostRow_->setText("txt", text, Fit::Shrink);
}

void ClanAboutLayout::removePricingAlert()
{
    // Ends the checks but keeps the row, which now says that the boost has expired. Since
    // `boostRow_` stays set, no new countdown is added until `removePricingAlertRow` has run.
    saleActive_ = false;
    updatePricingAlert(upper(localized("pricing_alert_expired")));
}

void ClanAboutLayout::removePricingAlertRow()
{
    if (!boostRow_)
        return;
    if (list_)
        list_->removeSectionHeader(boostRow_);
    boostRow_->removeFromParent();
    // With the pointer cleared, `checkToAddPricingAlert` can add a row again.
    boostRow_ = nullptr;
    saleActive_ = false;
}

// Leaving, editing, searching

void ClanAboutLayout::enableButtons(bool enabled)
{
    if (!header_)
        return;
    header_->setChildEnabled("btn_1", enabled);
    header_->setChildEnabled("btn_2", enabled);
}

void ClanAboutLayout::activateLeaveClan(Node*)
{
    // Keeps a second question from being opened over the first. The buttons come back on
    // cancelling, on the server's reply, or when the card regains focus in the modern interface.
    enableButtons(false);
    // The scene builds its tab, and this card with it, again on a reply that may come while the question is up: the
    // player's answer to leave is still carried out, for the scene the card belonged to.
    const std::int64_t clanId = clanId_;
    // The copies let the fallback below work without touching the card, and the reference keeps
    // the scene alive until the question and the reply are done with.
    const engine::Ref<ClanScene> scene = clanScene_;
    const TapHandler confirmLeave =
        whileAlive(life_, TapHandler(this, &ClanAboutLayout::confirmLeaveClan), [clanId, scene](Node* sender) {
            closeOrphanedDialog(sender);
            // The call has no owner, because the card that would own it is gone when this fallback
            // runs; tied to the card, its reply could not be handled.
            callServer(nullptr, "Clan", {{"operation", "leave"}, {"clan_id", clanId}},
                       ServerCallback([scene](const GameJSONValue& data, bool success, bool handled) {
                           leaveReplied(scene.get(), data, success, handled);
                       }));
        });
    clan_leaving::askToLeave(confirmLeave, handlers_.cancelLeave);
}

void ClanAboutLayout::cancelLeaveClan(Node*)
{
    sceneStack().popPopup();
    enableButtons(true);
}

void ClanAboutLayout::confirmLeaveClan(Node*)
{
    // Closes the question but leaves the header buttons disabled; `clanLeaveCallback` enables them
    // once the reply is in, so leaving is not requested twice meanwhile.
    sceneStack().popPopup();
    callServer(this, "Clan", {{"operation", "leave"}, {"clan_id", clanId_}}, &ClanAboutLayout::clanLeaveCallback);
}

void ClanAboutLayout::clanLeaveCallback(const GameJSONValue& data, bool success, bool handled)
{
    leaveReplied(clanScene_, data, success, handled);
    enableButtons(true);
}

// Serves both the living card and the fallback for a card that is gone, so it may use only its
// arguments and shared services, never the card's fields. The scene may be null.
void ClanAboutLayout::leaveReplied(ClanScene* scene, const GameJSONValue& data, bool success, bool handled)
{
    if (success) {
        if (scene)
            scene->setShouldReloadScene(true);
        // A successful reply alone does not send the player away: the cached user must also show
        // no clan. Otherwise the popups stay and only the scene is marked for reloading.
        if (readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId) == 0) {
            clan_leaving::forgetClanChat();
            sceneStack().popAllPopup(false, true);
            if (isFeatureOn(Feature::EnableMatchMeUser) && isModern()) {
                // Posted without an owner, so the switch does not depend on the card, which may
                // not outlast the closing of the popups.
                postWork(nullptr, "ClanAboutLayout::gotoClanStartSceneWorker",
                         [] { SwitchSceneManager::switchScene(SceneType::Clan); });
            } else {
                sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
                goToClanSearch(engine::make<ClanSearchSceneData>());
            }
        }
        // Done on every success, even if the cached user still shows a clan, so that a board
        // cached during the membership is not served afterwards.
        ActionDataManager::singleton()->removeCachedAction("GetFrenzyBoard");
    } else if (!handled) {
        // A server notice has told the refusal already; its message again, over an OK that closed every popup, would
        // only repeat it and take the player's popups away.
        clan_leaving::showRefusal(data);
    }
}

void ClanAboutLayout::activateEditClan(Node* sender)
{
    // The pencil is given to leaders only, but the role is checked again at the tap; without it
    // the tap leads to the question about leaving.
    if (!isLeader_) {
        activateLeaveClan(sender);
        return;
    }
    clan_editing::openSettings(clanId_, clanScene_);
}

void ClanAboutLayout::searchButtonHandler(Node*)
{
    // With both conditions met the player chooses from a popup of options; otherwise the search
    // opens directly, with its join popup suppressed.
    if (isFeatureOn(Feature::EnableMatchMeUser) && isModern()) {
        Pixlog::logAction("Event", {{"action_item", "Click"}, {"operation", "getinfo"}, {"action_taken", "glas_icon"}});
        sceneStack().pushPopup("ClanOptionPopup", "generic");
        return;
    }
    auto data = engine::make<ClanSearchSceneData>();
    data->setSuppressJoinPopup(true);
    goToClanSearch(data);
}

// Focus and the background

void ClanAboutLayout::popupRegainedFocus()
{
    // Covers a question that was closed without passing through `cancelLeaveClan`, which would
    // otherwise leave the header buttons disabled.
    if (isModern())
        enableButtons(true);
    // The popup's buttons are restored only if a report was under way. Clearing the mark makes
    // this happen once for each report, not on every return of focus.
    if (clanPopup_ && clanPopup_->getReportingClan()) {
        clanPopup_->enableButtons(true);
        clanPopup_->setReportingClan(false);
    }
}

void ClanAboutLayout::onApplicationWillEnterForeground()
{
    sceneStack().popAllPopup(false, true);
}

} // namespace velloquin
