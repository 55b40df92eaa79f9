#include "Layouts/PopupScenes/Inbox/RewardsLevelTwoPopup.h"

#include "Data/Catalogue/Catalogues.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Inbox/RewardsLayout.h"
#include "Layouts/Shop/StoreTypeLayout.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/Quad.h"

#include <set>

namespace velloquin {

REGISTER_SCENE(RewardsLevelTwoPopup);

namespace {

constexpr std::int32_t kFirstTier = 1;
constexpr int kClassicAvatar = 2;
constexpr int kModernAvatar = 3;

/// A perk value; a bonus amount of 0 would divide by nothing, and gives no perk.
float perkOf(int closetValue, int bonusAmount)
{
    return bonusAmount == 0 ? 0.0f : static_cast<float>(closetValue) / static_cast<float>(bonusAmount);
}

} // namespace

RewardsLevelTwoPopup::RewardsLevelTwoPopup()
{
    setKeypadEnabled(true);
    animateTransition = true; // on every device, not only on phones
}

RewardsLevelTwoPopup::~RewardsLevelTwoPopup()
{
    isReady = false;
    scrollTargetIndex = 0;
    setKeypadEnabled(false);
}

void RewardsLevelTwoPopup::onEnter()
{
    title = localized("closet_level_rewards");
    ModalPopupScene::onEnter();
    whitenBackground();
    engine::Node* container = getMainContainer();
    if (!container)
        return;
    rewardsLayout = engine::create<RewardsLayout>(this);
    container->addChild(rewardsLayout);
    if (PlacableScrollView* list = rewardsLayout->getScrollView()) {
        // The story fills the page, which hangs from its top edge.
        const engine::Size size = container->getContentSize();
        list->setContentSize(size);
        list->setPosition({0, size.height});
        // The list took its starting edge from the layout's own height when it was set up; the first row belongs
        // at the top of the page it now fills, or every row sits that difference lower.
        list->setScrollStartPosition(0, size.height);
    }
    rewardsLayout->addSpacer();
    scrollTargetIndex = 0;
    addLevels();
}

void RewardsLevelTwoPopup::whitenBackground()
{
    engine::Node* container = getMainContainer();
    if (!container)
        return;
    const engine::Color4 white{255, 255, 255, 255};
    for (engine::Node* child : container->getChildren()) {
        if (auto* quad = dynamic_cast<Quad*>(child)) {
            const Quad::Colors corners{white, white, white, white};
            quad->setColors(corners);
            quad->setOriginalColors(corners);
        }
    }
}

void RewardsLevelTwoPopup::addLevels()
{
    PlacableScrollView* list = rewardsLayout->getScrollView();
    if (!list)
        return;
    const auto user = copyModel<UserDataObject>(HudTopLayout::getCachedUserID());
    const std::int32_t playerLevel = user ? user->closetLevel : 0;
    const auto game = copyModel<GameDataObject>();
    const int avatar = HudTopLayout::getUserAvatarVersion();
    float perk = 0;
    float nextPerk = 0;

    // A chain that comes back to a tier it has shown ends there.
    std::set<std::int32_t> shown;
    for (std::optional<ClosetValueTierDataObject> tier = copyModel<ClosetValueTierDataObject>(kFirstTier);
         tier && shown.insert(static_cast<std::int32_t>(tier->id)).second;
         tier = copyModel<ClosetValueTierDataObject>(tier->nextTierId)) {
        const int level = tier->closetLevel;
        const int value = tier->unlockValue;
        const bool locked = playerLevel < level;
        rewardsLayout->addHeader(level, locked, value);
        rewardsLayout->addSpacer();
        if (game) {
            const auto next = copyModel<ClosetValueTierDataObject>(tier->nextTierId);
            const int nextValue = next ? next->unlockValue : value + game->nextClosetOffset;
            perk = perkOf(value, game->closetLevelBonusAmount);
            nextPerk = perkOf(nextValue, game->closetLevelBonusAmount);
        }
        rewardsLayout->addStoryItem(
            localized("closet_value_story_perk", static_cast<double>(perk), static_cast<double>(nextPerk)));
        rewardsLayout->rowModuleCount = 0;

        std::vector<std::pair<std::int32_t, std::string>> tiles;
        {
            const auto garments = readGarments();
            for (const std::int32_t id : tier->hair) {
                if (garments->isValidIndex(id) && garments->getSecondaryTitle(id) == "Black")
                    tiles.emplace_back(id, std::string(garments->getName(id)));
            }
            std::set<std::string> makeupNames;
            for (const std::int32_t id : tier->makeup) {
                if (!garments->isValidIndex(id))
                    continue;
                const std::string name(garments->getName(id));
                const bool oneOfEach = avatar == kClassicAvatar ? garments->getSkinColor(id) == "_tan"
                                       : avatar == kModernAvatar
                                           ? name != "No Makeup" && makeupNames.insert(name).second
                                           : false;
                if (oneOfEach)
                    tiles.emplace_back(id, name);
            }
        }
        for (const auto& [id, name] : tiles) {
            StoreTypeLayout* tile = rewardsLayout->createGarmentModules(id, name, value);
            if (tile && locked) {
                tile->lock(value);
                if (scrollTargetIndex == 0)
                    scrollTargetIndex = list->getCellCount();
            }
        }
        if (level == playerLevel)
            scrollTargetIndex = list->getCellCount();
        rewardsLayout->addSpacer();
    }
    // The end of the player's level comes to the top. Without aligning to the start the list would only scroll the
    // cell into view, wherever it lands, which is not what the story asks for.
    list->moveCellToVisibility(scrollTargetIndex - 1, true, true);
    isReady = true;
    list->updateCells();
    list->loadCells();
}

void RewardsLevelTwoPopup::actionSequenceFinished(engine::Node* node, Transition transition)
{
    ModalPopupScene::actionSequenceFinished(node, transition);
}

void RewardsLevelTwoPopup::activateBtnClose(engine::Node*)
{
    sceneStack().popPopup(false);
}

void RewardsLevelTwoPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
