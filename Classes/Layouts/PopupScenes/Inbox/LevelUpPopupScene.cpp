/*
 * Builds the level-up list when the popup enters: one row with the level's picture and message,
 * then at most one row for hair styles and one for makeups. onEnter settles the bonus flag and the
 * level first and hands them on, so all rows speak of the same level. The level's tier supplies
 * the texts and the unlocked ids, and the garment catalogue turns those ids into counts. The same
 * ids are also recorded as new hair and makeup, whether or not a row is shown.
 */
#include "Layouts/PopupScenes/Inbox/LevelUpPopupScene.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/NewHairMakeup.h"
#include "Layouts/PopupScenes/Inbox/LevelUpPopupSceneData.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/BackKey.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

#include <set>

namespace velloquin {

REGISTER_SCENE(LevelUpPopupScene);

namespace {

/// The level shown to a player whose own is not at hand.
constexpr std::int32_t kFallbackLevel = 2;
// Avatar versions that countMakeups tells apart; with another version it returns 0 and the makeup
// row is left out.
constexpr int kModernAvatar = 3;
constexpr int kClassicAvatar = 2;

/// One colour of each hair style is counted.
int countHairStyles(const std::vector<std::int32_t>& ids)
{
    const auto garments = readGarments();
    int count = 0;
    for (const std::int32_t id : ids) {
        // The index check comes first, so the catalogue is not asked about an id it lacks. A style
        // listed in Black and two other colours adds 1; one listed without Black adds nothing.
        if (garments->isValidIndex(id) && garments->getSuperType(id) == "hair" &&
            garments->getSecondaryTitle(id) == "Black")
            ++count;
    }
    return count;
}

/// One skin of each makeup is counted: distinct names on the modern avatar, the fair variants on the classic one.
int countMakeups(const std::vector<std::int32_t>& ids)
{
    const int avatar = HudTopLayout::getUserAvatarVersion();
    const auto garments = readGarments();
    std::set<std::string> names;
    int fair = 0;
    for (const std::int32_t id : ids) {
        if (!garments->isValidIndex(id) || garments->getSuperType(id) != "makeup")
            continue;
        // The set folds the skins of one makeup into a single name. Two skins of one makeup, one
        // of them fair, plus a fair skin of another give 2 names and 2 fair variants.
        if (const std::string name(garments->getName(id)); name != "No Makeup")
            names.insert(name);
        if (garments->getSkinColor(id) == "_fair")
            ++fair;
    }
    if (avatar == kModernAvatar)
        return static_cast<int>(names.size());
    return avatar == kClassicAvatar ? fair : 0;
}

} // namespace

LevelUpPopupScene::LevelUpPopupScene()
{
    layoutName = "level";
    setKeypadEnabled(true);
}

LevelUpPopupScene::~LevelUpPopupScene()
{
    setKeypadEnabled(false);
}

void LevelUpPopupScene::onEnter()
{
    parseIfEmpty();
    const auto* data = sceneDataAs<LevelUpPopupSceneData>();
    // Without scene data of this type the learn-more button stays hidden, although the data's own
    // default would allow it.
    const bool mayLearnMore = data && data->getMoreInfoEnabled();
    PopupScene::onEnter();

    const auto game = copyModel<GameDataObject>();
    // A missing game model counts as no bonus: the title without a level, no learn-more button,
    // and the tier's own message.
    const bool bonusFlag = game && game->closetLevelBonusFlag;
    setLocalizedText("txt_title", bonusFlag ? "level_up_popup_title" : "level_up_popup_title_no_level", Fit::Shrink);
    onTap("btn_close", &LevelUpPopupScene::activateBtnClose);
    setGlyph("btn_close", "cross", Fit::Shrink);
    if (bonusFlag && mayLearnMore) {
        setLocalizedText("btn_action_1", "learn_more", Fit::Shrink);
        onTap("btn_action_1", &LevelUpPopupScene::activateBtnLearnMore);
    } else {
        setVisibleAndEnabled("btn_action_1", false);
    }
    const std::int32_t level = levelShown();
    addDetails(level, bonusFlag);
    addUnlockRows(level);
}

std::int32_t LevelUpPopupScene::levelShown() const
{
    // A level of 1 or more in the scene data wins over the player's own, so the popup can show a
    // level other than the current one.
    if (const auto* data = sceneDataAs<LevelUpPopupSceneData>(); data && data->closetLevel >= 1)
        return data->closetLevel;
    const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
    return user ? user->closetLevel : kFallbackLevel;
}

void LevelUpPopupScene::addDetails(std::int32_t level, bool bonusFlag)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    PlacableLayout* row = createAndParseLayout("level_details");
    const std::optional<ClosetValueTierDataObject> tier = copyModel<ClosetValueTierDataObject>(level);
    // The picture is optional in the layout, and without a tier it is given no URL.
    if (auto* picture = row->findOptional<DynamicButton>("img")) {
        picture->setOldSize(picture->getContentSize(), true);
        if (tier)
            picture->setURLAndVersion(tier->levelUpImg, DynamicButton::kNoVersion);
    }
    if (bonusFlag) {
        // Without a tier the sentence still names the level, but its closet value is left empty.
        const std::string value = tier ? StringUtil::FormatWithCommas(tier->unlockValue) : std::string();
        row->setText("txt_message", localized("closet_level_up_str", level, value), Fit::Shrink,
                     TextFlags::CenterVertically);
    } else {
        row->setText("txt_message", tier ? tier->levelUpMsg : std::string(), Fit::Shrink);
    }
    list->addData(row, false, row->getContentSize());
}

void LevelUpPopupScene::addItemRow(const std::string& text)
{
    if (PlacableScrollView* list = getScrollView()) {
        PlacableLayout* row = createAndParseLayout("level_item");
        row->setGlyph("txt_icn", "tick", Fit::Shrink);
        row->setText("txt_title", text, Fit::Shrink);
        list->addRow(row);
    }
}

void LevelUpPopupScene::addUnlockRows(std::int32_t level)
{
    // A level without a tier gives two empty lists, so both counts are 0 and no unlock row is
    // added.
    const std::optional<ClosetValueTierDataObject> tier = copyModel<ClosetValueTierDataObject>(level);
    const std::vector<std::int32_t> hair = tier ? tier->hair : std::vector<std::int32_t>();
    const std::vector<std::int32_t> makeup = tier ? tier->makeup : std::vector<std::int32_t>();

    const int hairCount = countHairStyles(hair);
    if (hairCount > 0) {
        // The singular text takes no number, so one style and several styles need separate
        // strings.
        addItemRow(hairCount == 1 ? localized("level_up_popup_item_one_hair_unlocked")
                                  : localized("level_up_popup_item_multiple_hair_unlocked", hairCount));
    }
    // The full id lists are recorded, with every colour and skin, not the reduced counts of the
    // rows. Makeup goes first, then hair.
    std::vector<std::int32_t> unlocked = makeup;
    unlocked.insert(unlocked.end(), hair.begin(), hair.end());
    new_hair_makeup::record(unlocked);

    const int makeupCount = countMakeups(makeup);
    if (makeupCount > 0) {
        addItemRow(makeupCount == 1 ? localized("level_up_popup_item_one_makeup_unlocked")
                                    : localized("level_up_popup_item_multiple_makeup_unlocked", makeupCount));
    }
}

void LevelUpPopupScene::activateBtnLearnMore(engine::Node*)
{
    sceneStack().pushPopup("RewardsLevelTwoPopup", "modal", {}, kReplacePrevious);
}

void LevelUpPopupScene::activateBtnClose(engine::Node*)
{
    // The exit is logged just for players still in the tutorial; the popups are closed in either
    // case.
    if (GameApplication::isUserInTutorial())
        Pixlog::logAction("Event", {{"action_item", "levelup_popup_exits"}});
    sceneStack().popAllPopup(true, false);
}

void LevelUpPopupScene::onBackKey(engine::Event* event)
{
    // Goes through the virtual close method, so the back key does the same as the close button,
    // its tutorial log included.
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
