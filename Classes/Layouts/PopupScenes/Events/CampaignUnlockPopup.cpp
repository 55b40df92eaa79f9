/*
 * Fills a popup about one tier of the tour when it enters the stage. The buttons are set up first;
 * then the tier named by the scene data is read from the cache, and the player's career stars are
 * held against its unlock value. A tier that is still locked gets a grey picture, a message with
 * the missing stars and no go-now button. The popup ends by switching to the tour scene or by
 * popping itself off the stack.
 */
#include "Layouts/PopupScenes/Events/CampaignUnlockPopup.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Events/RecurringEventTierDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Events/CampaignUnlockSceneData.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/UIHost.h"
#include "Utilities/StringUtil.h"

#include <optional>

namespace velloquin {

REGISTER_SCENE(CampaignUnlockPopup);

namespace {

/// The go-now button's distance from the right edge, in stage units.
constexpr float kActionButtonInset = 40;

} // namespace

CampaignUnlockPopup::CampaignUnlockPopup()
{
    setKeypadEnabled(true);
}

void CampaignUnlockPopup::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();
    // The two buttons need neither the data nor the tier, and come first: a popup for a tier that the game does not
    // have, as an inbox message may name, would otherwise keep its buttons blank and without handlers, and only the
    // back key would leave it.
    setUpButtons();
    const auto* data = sceneDataAs<CampaignUnlockSceneData>();
    if (!data)
        return;
    // The tier is copied out, as the cached result goes out of scope with the inner block. An id
    // below 1, such as the default 0, is not looked up at all.
    std::optional<RecurringEventTierDataObject> tier;
    if (data->tierId >= 1) {
        if (const auto cached = readModel<RecurringEventTierDataObject>(data->tierId))
            tier = *cached;
    }
    if (!tier)
        return; // The layout stays as designed.

    setText("txt_title", data->titleText + " : " + tier->name, Fit::Shrink);
    setText("txt_message", data->bodyText, Fit::Shrink);

    const auto user = readModel<UserDataObject>(UIHost::current().cachedUserId());
    if (!user) {
        Pixlog::logAction(
            "Event", {{"action_item", "Error"}, {"event_type", localized("User Data Model Null in Campaign unlock!")}});
        return;
    }
    const float careerStars = user->careerStars;
    // Stars equal to the unlock value open the tier: at 50, a player with 42 is locked out and
    // told that 8 are missing, and one with 50 gets in.
    const bool locked = careerStars < tier->unlockValue;

    if (auto* picture = findOptional<DynamicButton>("img"); picture && StringUtil::isPresent(tier->imgUrl)) {
        picture->cropToFill = true;
        picture->setURLAndVersion(tier->imgUrl, tier->version, false);
        picture->startDownload();
        if (locked) {
            picture->showGrey = true;
            picture->applyGreyShader();
        }
    }
    if (locked) {
        skipGreyProgram = false;
        // The button is hidden here but not shown in the other case, so that setUpButtons' choice
        // by the tour flag still holds for an open tier.
        setVisibleAndEnabled("btn_action_1", false);
        setText("txt_message", localized("tour_locked_text", tier->unlockValue - careerStars), Fit::Shrink);
    }
    // The garment id comes from prize2Value and the diamonds from prizeValue; swapped, the two
    // would still compile.
    showPrize(tier->prize2Value, tier->prizeValue);
}

void CampaignUnlockPopup::setUpButtons()
{
    setLocalizedText("btn_close", "localization_close", Fit::Shrink);
    onTap("btn_close", &CampaignUnlockPopup::onNo);

    setLocalizedText("btn_action_1", "go_now", Fit::Shrink);
    if (engine::Node* action = findOptional("btn_action_1")) {
        // With the anchor on the right edge, the x set below is that edge: a parent 640 wide at
        // scale 2 puts it at 640 - 80 = 560.
        action->setAnchorPoint({1, 1});
        if (engine::Node* parent = action->getParent())
            action->setPositionX(parent->getContentSize().width - kActionButtonInset * Placer::getMinScale());
    }
    onTap("btn_action_1", &CampaignUnlockPopup::onYes);
    if (const auto game = readModel<GameDataObject>(); game && !game->tourFlag)
        setVisibleAndEnabled("btn_action_1", false);
}

void CampaignUnlockPopup::showPrize(std::int32_t garmentId, std::int32_t diamonds)
{
    // A garment that can be read wins over the diamonds, and the place of the other prize is
    // hidden.
    if (readGarments(garmentId)) {
        if (engine::Node* holder = findOptional("prize")) {
            auto* icon = createLayout<GarmentIconLayout>(garmentId);
            icon->setModalButtonEnabled(false);
            holder->addChild(icon);
        }
        setChildVisible("prize_alt", false);
    } else {
        setChildVisible("prize", false);
        setText("prize_alt.txt_num", diamonds);
    }
}

void CampaignUnlockPopup::onExit()
{
    PopupScene::onExit();
}

void CampaignUnlockPopup::onYes(engine::Node*)
{
    SwitchSceneManager::switchScene(SceneType::Tour);
}

void CampaignUnlockPopup::onNo(engine::Node*)
{
    sceneStack().popPopup();
}

void CampaignUnlockPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        onNo(nullptr);
}

} // namespace velloquin
