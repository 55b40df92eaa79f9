// Telling the server of the player's first visit to a screen.
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/HelpInfoDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Network/ServerCall.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/UIHost.h"

namespace velloquin {

namespace {

// Pairs a value kept as bits in the user's visitedScreen with the key sent to the server for it.
struct ScreenKey {
    int screen;
    const char* key;
};

constexpr ScreenKey kScreenKeys[] = {
    {UserDataObject::kVisitedInbox, "inboxscreen"},
    {UserDataObject::kVisitedFeatured, "featuredscreen"},
    {UserDataObject::kVisitedRatedLooks, "ratedlooksscreen"},
    {UserDataObject::kVisitedEvents, "eventsscreen"},
    {UserDataObject::kVisitedShop, "shopscreen"},
    {UserDataObject::kVisitedProfile, "profilescreen"},
    {UserDataObject::kVisitedDressing, "dressscreen"},
    {UserDataObject::kVisitedFreeDressing, "freedressscreen"},
    {UserDataObject::kVisitedVoting, "votescreen"},
    {UserDataObject::kVisitedFashionFix, "fashionfixscreen"},
    {UserDataObject::kVisitedClanUltra, "clanscreenultra"},
    {UserDataObject::kVisitedEventsUltra, "eventscreenultra"},
    {UserDataObject::kVisitedProfileUltra, "profilescreenultra"},
    {UserDataObject::kVisitedClanStart, "clanstartscreen"},
    {UserDataObject::kVisitedClanSearch, "clansearchscreen"},
};

bool hasHelpInfo()
{
    // Only the presence of model 0 matters, not its content.
    return static_cast<bool>(readModel<HelpInfoDataObject>(0));
}

/// False when there is no user, or the screen was marked before.
bool markVisited(int screen)
{
    const auto user = writeModel<UserDataObject>(UIHost::current().cachedUserId());
    // With visitedScreen 5, screen 4 is already marked and gives false, while screen 2 makes it 7
    // and gives true.
    if (!user || (user->visitedScreen & screen) != 0)
        return false;
    user->visitedScreen |= screen;
    return true;
}

} // namespace

bool PlacableLayout::checkForTourPopup(int screen, bool force)
{
    // markVisited comes last because it changes the user: during the tutorial or without help info
    // the screen stays unmarked, so that a later visit can still count as the first.
    if (UIHost::current().isUserInTutorial() || !hasHelpInfo() || !markVisited(screen))
        return false;

    ActionParams params;
    // A screen that the table lacks is still reported, but without a "screen" parameter.
    for (const ScreenKey& known : kScreenKeys) {
        if (known.screen == screen)
            params["screen"] = known.key;
    }
    callServer(this, "VisitScreen", params, &PlacableLayout::screenVisitedCB);
    showTourPopup(screen, force);
    return true;
}

} // namespace velloquin
