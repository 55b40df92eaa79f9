/*
 * Walks one player in a tablet window through the popups for finding and shaping a clan, with a
 * picture of each. Some are opened by navigation, some are pushed straight onto the scene stack,
 * and the nested ones are reached by tapping a button in the popup before. Between the groups the
 * popups are closed and the test waits until none is left, so that the next group starts with
 * nothing under it. The body states no expectation of its own: it relies on the waits, which need
 * the named popup to come up.
 */
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/PopupScenes/Clans/GenericClanSettingsSceneData.h"
#include "Layouts/PopupScenes/Clans/GenericQuizPopupSceneData.h"
#include "Layouts/PopupScenes/Inbox/GenericSendMembersPopupSceneData.h"
#include "Tests/Journeys/Clans/ClanFixture.h"

using namespace velloquin;

namespace {

class ClanTabletJourney : public test::ClanFixture {
protected:
    void closeAll()
    {
        sceneStack().popAllPopup(false, true);
        game.waitForNoPopup();
    }
};

TEST_F(ClanTabletJourney, OnATabletEachPopupOfFindingAndShapingAClanFitsTheWindow)
{
    launch(R"({"closet_level": 4})", test::kTablet);
    goToClanSearch(engine::make<ClanSearchSceneData>());
    game.waitForPopup("JoinClanPopup");
    game.screenshot("JoinClanPopupTablet");
    game.tap("btn_set_2.btn_2");
    game.waitForPopup("ClanSearchPopup");
    game.screenshot("ClanSearchPopupTablet");
    closeAll();

    sceneStack().pushPopup("GenericClanSettingsPopup", "generic", GenericClanSettingsSceneData::forUserClan(0));
    game.waitForPopup("GenericClanSettingsPopup");
    game.screenshot("GenericClanSettingsPopupTablet");
    game.tap("GenericClanSettingsPopup.content.[#8].btn");
    game.waitForPopup("ClanSubSettingsPopup");
    game.screenshot("ClanSubSettingsPopupTablet");
    closeAll();

    sceneStack().pushPopup("ClanOptionPopup", "generic");
    game.waitForPopup("ClanOptionPopup");
    game.screenshot("ClanOptionPopupTablet");
    game.tap("clan_match_me.btn");
    game.waitForPopup("MatchMeQuizPopup");
    game.screenshot("MatchMeQuizPopupTablet");
    closeAll();

    auto message = engine::make<GenericSendMembersPopupSceneData>();
    message->messageSubject = "New members for your house";
    message->messageContent = "Players who took the quiz are looking for a house like yours.";
    // The button is given no handler here, so it is asked to show without one; the picture would
    // lack it otherwise.
    message->setupButtonByIndex(1, "SEND MORE MEMBERS", {}, {.showWithoutHandler = true});
    sceneStack().pushPopup("SendMembersInboxMessage", "generic_alt", message);
    game.waitForPopup("SendMembersInboxMessage");
    game.screenshot("SendMembersInboxMessageTablet");
}

} // namespace
