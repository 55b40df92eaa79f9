/*
 * Fills one clan's card from the cached models and, inside a popup, lets a tap open that clan. The
 * constructor fixes the layout and stores the ids; the widgets are parsed and filled in onEnter,
 * which runs again for a recycled card and so must give the same result on widgets already filled.
 * The choice between the advanced and the classic card is made once and then steers the layout
 * name, the description and the statistics.
 */
#include "Layouts/Clans/ClanSearchHeaderLayout.h"

#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Layouts/Clans/ClanCodes.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Clans/HousePicLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Inbox/ReportSceneData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using engine::Node;

ClanSearchHeaderLayout::ClanSearchHeaderLayout(long clanId, long leaderUserId, std::vector<long> memberIds,
                                               bool isParentAPopup, int popupCount, TapHandler tapHandler)
    : tapHandler_(std::move(tapHandler))
{
    // Both conditions are needed, and the result is kept for the card's life: initializeLayout
    // relies on it matching the layout named here, since the two layouts are filled differently.
    advancedClanSearch_ =
        HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion && isFeatureOn(Feature::AdvancedClanSearch);
    layoutName = advancedClanSearch_ ? "house_search_item" : "clan_item";
    setInitialData(clanId, leaderUserId, std::move(memberIds), isParentAPopup, popupCount);
}

// Only stores the values. A card given another clan shows it after the next initializeLayout,
// which onEnter runs.
void ClanSearchHeaderLayout::setInitialData(long clanId, long leaderUserId, std::vector<long> memberIds,
                                            bool isParentAPopup, int popupCount)
{
    clanId_ = clanId;
    leaderUserId_ = leaderUserId;
    memberIds_ = std::move(memberIds);
    isParentAPopup_ = isParentAPopup;
    popupCount_ = popupCount;
}

void ClanSearchHeaderLayout::parseLayout()
{
    if (getChildren().empty())
        PlacableLayout::parseLayout();
}

void ClanSearchHeaderLayout::onEnter()
{
    // Parses just for a card that has neither been filled nor parsed before, so entering again
    // adds no second set of widgets.
    if (!isInitialized_ && getChildren().empty() && !layoutName.empty())
        PlacableLayout::parseLayout();
    // The engine's entering runs every time, also for a recycled card, whose widgets would otherwise take no touches.
    PlacableLayout::onEnter();
    initializeLayout();
    // Undoes the disabling in activateModalBtn, so a card that was tapped can be tapped again once
    // it comes back.
    setChildEnabled("btn", true);
}

// Joins region, language and privacy, with the comma after the region left out when there is none.
// Region "Ohio", language "English" and status "2" give "Ohio, English, " and the closed text.
std::string ClanSearchHeaderLayout::advancedDescription(const std::string& regionText, const std::string& languageText,
                                                        const std::string& status, bool inviteOnly)
{
    std::string text = regionText;
    if (!regionText.empty())
        text += ", ";
    text += languageText;
    // The status outranks inviteOnly, which counts only while the status is empty: status "0" with
    // inviteOnly set adds nothing.
    if (status == "1" || (status.empty() && inviteOnly))
        text += ", " + localized("fashion_settings_private");
    else if (status == "2")
        text += ", " + localized("fashion_settings_closed");
    return text;
}

void ClanSearchHeaderLayout::initializeLayout()
{
    isInitialized_ = true;
    const auto clan = copyModel<ClanDataObject>(static_cast<std::int32_t>(clanId_));
    // Without a cached clan the texts and the picture stay as they were, but the button below is
    // still set up.
    if (clan) {
        const std::string regionText = clan->region.empty() ? "" : clans::regionName(clan->region);
        const std::string languageText = clans::languageName(clan->language);
        if (!advancedClanSearch_) {
            setChildVisible("pic_1", !clan->inviteOnly);
            setChildVisible("pic_2", clan->inviteOnly);
            setText("pic_1.txt_icn", HudTopLayout::getFontSymbol("people"));
            setText("pic_2.txt_icn", HudTopLayout::getFontSymbol("people"));
            setText("pic_2.txt_invite",
                    StringUtil::getUpperString(localized("invite_only_private"), StringUtil::getLocale()), Fit::Shrink);
        }
        if (Node* placeholder = findOptional("clan_pic")) {
            // Entering again would otherwise stack a new picture on the one from the last time.
            placeholder->removeAllChildren();
            auto* picture =
                engine::create<HousePicLayout>(clan->clanPhoto, clan->clanPhotoVersion, clan->inviteOnly, placeholder);
            picture->parseLayout();
            placeholder->addChild(picture);
        }
        setText("txt_name", clan->name, Fit::Shrink);
        setText("txt_description",
                advancedClanSearch_ ? advancedDescription(regionText, languageText, clan->status, clan->inviteOnly)
                                    : clan->desc,
                Fit::Shrink);

        const std::string members = StringUtil::formatBMK(static_cast<std::int32_t>(clan->members.size()));
        const std::string closet = StringUtil::formatBMK(clan->seasonalClosetValue);
        const std::string season = StringUtil::format("%s %d", readField(&GameDataObject::currentSeason),
                                                      readField(&GameDataObject::currentYear));
        const auto glyph = [](const char* name) { return HudTopLayout::getFontSymbol(name); };
        std::string stats;
        // The order decides: ClanBorrow wins even when FacebookBorrowWithClan is on too, and with
        // both off only the member count is shown.
        if (isFeatureOn(Feature::ClanBorrow)) {
            stats = StringUtil::format("%s%s %s%s %s %s%s %s", glyph("season"), closet, glyph("gift"),
                                       StringUtil::formatBMK(clan->lendCount), localized("lends"), glyph("people"),
                                       members, localized("clan_members"));
        } else if (isFeatureOn(Feature::FacebookBorrowWithClan) && advancedClanSearch_) {
            // The advanced card puts the closet value before the season; the classic one below
            // puts the season and a label before the value.
            stats = StringUtil::format("%s %s %s %s $%s %s", glyph("people"), members, localized("clan_members"),
                                       glyph("hanger"), closet, season);
        } else if (isFeatureOn(Feature::FacebookBorrowWithClan)) {
            stats = StringUtil::format("%s %s %s %s %s $%s", glyph("people"), members, localized("clan_members"),
                                       glyph("hanger"), season + " " + localized("closet_value"), closet);
        } else {
            stats = StringUtil::format("%s %s%s", glyph("people"), members, localized("clan_members"));
        }
        setText("txt_stats", stats, Fit::Shrink);

        std::string leaderName;
        // An id of 0 or less is not looked up. That case, a leader missing from the cache and an
        // empty user name all end as "Unknown".
        if (leaderUserId_ > 0) {
            if (const auto leader = readModel<UserProfileDataObject>(leaderUserId_))
                leaderName = leader->userName;
        }
        setText("txt_rank",
                StringUtil::format("%s - %s", localized("head_of_house"), leaderName.empty() ? "Unknown" : leaderName),
                Fit::Shrink);
    }
    if (isParentAPopup_) {
        onSwallowedTap("btn", &ClanSearchHeaderLayout::activateModalBtn);
    } else {
        setVisibleAndEnabled("btn", false);
    }
}

void ClanSearchHeaderLayout::activateModalBtn(Node* sender)
{
    // The handler is given this card and runs before any navigation, while the popup holding the
    // card is still the current one.
    if (tapHandler_)
        tapHandler_(this);
    // Keeps a second tap from opening the clan twice. A sender that is null or no PlacableButton
    // gives a null cast and is passed over.
    if (auto* button = dynamic_cast<PlacableButton*>(sender))
        button->setEnabled(false);
    // Set on both sides of the navigation because the call acts on whichever popup is current, and
    // goToClanPopup may push another in between.
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    goToClanPopup(static_cast<int>(clanId_), kClanAboutTab, false);
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
}

void ClanSearchHeaderLayout::activateReportBtn(Node*)
{
    auto data = engine::make<ReportSceneData>();
    // Marks the report as one about a clan and names it by clanId, narrowed to 32 bits as for the
    // cache lookup.
    data->isClanReport = true;
    data->clanId = static_cast<std::int32_t>(clanId_);
    sceneStack().pushPopup("ReportPopup", "report", data);
}

} // namespace velloquin
