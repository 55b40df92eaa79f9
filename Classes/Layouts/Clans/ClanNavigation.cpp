/*
 * Turns a clan id and a tab into a scene or a popup, chosen by the interface, by whether the id is
 * positive and by whether it is the viewer's own clan. goToClanPopup hands the request to the
 * modern or the classic opener, and both return early for an id below 1. The HUD's pending rally
 * alert is shared by the entry point and the classic opener, so it is cleared only at the end.
 */
#include "Layouts/Clans/ClanNavigation.h"

#include "Data/Models/Game/Feature.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/ClanFrenzyUpsellPopupData.h"
#include "Layouts/PopupScenes/Clans/ClanPopupPopupData.h"
#include "Layouts/PushedScenes/Framework/LevelOneData.h"

namespace velloquin {
namespace {

/// The classic bar's chat button asks the clanless player to join for the rally.
constexpr auto kUpsellFromChatButton = ClanFrenzyUpsellPopupData::kFourth;

bool inTheModernInterface()
{
    return HudTopLayout::getUserUIVersion() == HudTopLayout::kModernVersion;
}

std::int32_t ownClanId()
{
    return readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId);
}

void openModernClan(int clanId, int tab)
{
    // Tested before the comparison with ownClanId(), so 0 never passes for the viewer's own clan,
    // whatever the cache gives for a player without one.
    if (clanId <= 0) {
        if (isFeatureOn(Feature::EnableMatchMeUser))
            SwitchSceneManager::switchScene(SceneType::Clan);
        else
            goToClanSearch(engine::make<ClanSearchSceneData>());
        return;
    }
    if (clanId == ownClanId()) {
        auto data = engine::make<LevelOneData>();
        data->filterMode = tab;
        SwitchSceneManager::switchScene(SceneType::Clan, data);
        return;
    }
    auto data = engine::make<ClanPopupPopupData>();
    data->clanId = clanId;
    data->tab = tab;
    sceneStack().pushPopup("ClanPopup", "modal", data, kReplacePrevious);
}

void openClassicClan(int clanId, int tab, bool popAll)
{
    if (clanId <= 0) {
        if (isFeatureOn(Feature::FrenzyGame)) {
            auto upsell = engine::make<ClanFrenzyUpsellPopupData>();
            upsell->setPopupState(kUpsellFromChatButton);
            upsell->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
            sceneStack().pushPopup("ClanFrenzyUpsellPopup", "generic", upsell, kReplacePrevious);
        } else {
            goToClanSearch(engine::make<ClanSearchSceneData>());
        }
        return;
    }
    auto data = engine::make<ClanPopupPopupData>();
    data->clanId = clanId;
    data->tab = tab;
    if (clanId == ownClanId()) {
        data->setNeedsChat(true);
        // A pending rally overrides the requested tab, but just for the own clan: asked for
        // kClanChatTab (2), it opens on kClanRallyTab (1), while another clan stays on 2.
        data->tab = hud().getRallyPendingAlert() ? kClanRallyTab : tab;
    }
    if (popAll) {
        sceneStack().popAllPopup(false, true);
        sceneStack().pushPopup("ClanPopup", "modal", data, {.removePrevious = true});
    } else {
        sceneStack().pushPopup("ClanPopup", "modal", data, kReplacePrevious);
    }
}

} // namespace

void goToClanPopup(int clanId, int tab, bool popAll)
{
    if (hud().getRallyPendingAlert())
        hud().showChatAlert(false, 0, false);
    if (inTheModernInterface())
        openModernClan(clanId, tab);
    else
        openClassicClan(clanId, tab, popAll);
    // Must come after the opener, since openClassicClan still reads the flag to choose its tab.
    hud().setRallyPendingAlert(false);
}

} // namespace velloquin
