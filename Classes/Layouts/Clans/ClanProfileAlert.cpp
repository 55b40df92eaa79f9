/*
 * Shows one of two sets of buttons on a clan's card, picked from the cached leader set when the
 * card enters, and sends the viewer's answer to the server. The three tap handlers differ just in
 * the operation they pass to send(), and the replies all land in clanRequestCb, which opens the
 * clan again after a success.
 */
#include "Layouts/Clans/ClanProfileAlert.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"

namespace velloquin {

ClanProfileAlert::ClanProfileAlert(std::int64_t clanId) : PlacableLayout("clan_profile_alert"), clanId_(clanId) {}

void ClanProfileAlert::parseLayout()
{
    if (getChildren().empty())
        PlacableLayout::parseLayout();
}

void ClanProfileAlert::onEnter()
{
    // The texts and taps below go to named children, so the layout has to be parsed first; a card
    // that was parsed earlier keeps its children.
    if (getChildren().empty() && !layoutName.empty())
        PlacableLayout::parseLayout();
    const std::set<std::int32_t> leaders = readField(static_cast<std::int32_t>(clanId_), &ClanDataObject::leaders);
    // btn_1 accepts for a viewer outside the leader set and cancels for one inside it. An empty
    // set therefore gives the accept and decline pair.
    if (!leaders.contains(HudTopLayout::getCachedUserID())) {
        setText("txt", localized("respond_leader_request"), Fit::Shrink);
        onTap("btn_1", &ClanProfileAlert::activateAcceptButton);
        setText("btn_1", HudTopLayout::getFontSymbol("tick"));
        onTap("btn_2", &ClanProfileAlert::activateDeclineButton);
        setText("btn_2", HudTopLayout::getFontSymbol("cross"));
    } else {
        setText("txt", localized("cancel_leader_request"), Fit::Shrink);
        onTap("btn_1", &ClanProfileAlert::activateCancelButton);
        setText("btn_1", HudTopLayout::getFontSymbol("cross"));
        setVisibleAndEnabled("btn_2", false);
    }
    PlacableLayout::onEnter();
}

void ClanProfileAlert::send(const char* operation)
{
    callServer(this, "Clan", {{"operation", operation}, {"clan_id", clanId_}}, &ClanProfileAlert::clanRequestCb);
}

void ClanProfileAlert::activateAcceptButton(engine::Node*)
{
    send("accept_promotion");
}

void ClanProfileAlert::activateDeclineButton(engine::Node*)
{
    send("decline_promotion");
}

void ClanProfileAlert::activateCancelButton(engine::Node*)
{
    send("cancel_promotion");
}

void ClanProfileAlert::clanRequestCb(const GameJSONValue&, bool success, bool)
{
    // Departure: on the house's page the cross still closes the page while the answer is out, and the reply may come
    // as it slides out. It then opens nothing: the page came up again over the screen the player had gone back to.
    const PopupScene* page = PushedSceneManager::getParentPopup(this);
    // A card with no parent popup skips this test, as it has no page that could have closed.
    if (page && !sceneStack().isOnStack(page))
        return;
    if (success)
        goToClanPopup(static_cast<int>(clanId_), kClanAboutTab, false);
}

} // namespace velloquin
