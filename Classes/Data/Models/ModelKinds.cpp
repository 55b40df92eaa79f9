#include "Data/Models/ModelKinds.h"

#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Clans/ClanFrenzyBoardDataObject.h"
#include "Data/Models/Clans/FrenzyBoardDataObject.h"
#include "Data/Models/Clans/FrenzyBoardPrizeDataObject.h"
#include "Data/Models/Clans/FrenzyDataObject.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Events/EventRuleDataObject.h"
#include "Data/Models/Events/RecurringEventTierDataObject.h"
#include "Data/Models/Feed/HomePageModuleDataObject.h"
#include "Data/Models/Feed/HomePageThemeDataObject.h"
#include "Data/Models/Feed/LeaderboardDataObject.h"
#include "Data/Models/Feed/ModuleLineItemDataObject.h"
#include "Data/Models/Feed/PromoDataObject.h"
#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/Feed/StoryElementDataObject.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/Game/FeatureTogglesDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Garments/AvatarDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/Garments/GarmentDataObject.h"
#include "Data/Models/Garments/GarmentManagerDataObject.h"
#include "Data/Models/Garments/GarmentPackDataObject.h"
#include "Data/Models/Garments/GarmentStoreDataObject.h"
#include "Data/Models/Garments/MeshDataObject.h"
#include "Data/Models/Garments/SilhouetteDataObject.h"
#include "Data/Models/Inbox/UserInboxDataObject.h"
#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Data/Models/ModelFactory.h"
#include "Data/Models/News/EmergencyDataObject.h"
#include "Data/Models/News/LaunchPopupDataObject.h"
#include "Data/Models/News/ModernUISwitchPopupDataObject.h"
#include "Data/Models/News/NewsDataObject.h"
#include "Data/Models/Profiles/AdviceDataObject.h"
#include "Data/Models/Profiles/PersonDataObject.h"
#include "Data/Models/Profiles/UserFacebookProfileDataObject.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/Store/ShopOnlineDealsDataObject.h"
#include "Data/Models/Store/ShopOnlineFeaturedItemsDataObject.h"
#include "Data/Models/Tutorials/HelpInfoDataObject.h"
#include "Data/Models/Tutorials/InstructionSetDataObject.h"
#include "Data/Models/Tutorials/NUFDataObject.h"
#include "Data/Models/Tutorials/TacticalTutorialDataObject.h"
#include "Data/Models/Tutorials/TutorialDataObject.h"
#include "Data/Models/Tutorials/UserTacticalTutorialDataObject.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Data/Models/User/UserEmailDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"

namespace velloquin {

namespace {

template <class Kind>
void add(ModelFactory& factory)
{
    Kind::instanceId = factory.addInstance(std::string(Kind::kKind), std::make_unique<Kind>());
}

} // namespace

void registerModelKinds(ModelFactory& factory)
{
    add<AdviceDataObject>(factory);
    add<AvatarDataObject>(factory);
    add<BrandDataObject>(factory);
    add<ClanDataObject>(factory);
    add<ClanFrenzyBoardDataObject>(factory);
    add<ClosetValueTierDataObject>(factory);
    add<EmergencyDataObject>(factory);
    add<EventDataObject>(factory);
    add<EventRuleDataObject>(factory);
    add<FeatureTogglesDataObject>(factory);
    add<FrenzyBoardDataObject>(factory);
    add<FrenzyBoardPrizeDataObject>(factory);
    add<FrenzyDataObject>(factory);
    add<GameDataObject>(factory);
    add<GarmentDataObject>(factory);
    add<GarmentManagerDataObject>(factory);
    add<GarmentPackDataObject>(factory);
    add<GarmentStoreDataObject>(factory);
    add<HelpInfoDataObject>(factory);
    add<HomePageModuleDataObject>(factory);
    add<HomePageThemeDataObject>(factory);
    add<InstructionSetDataObject>(factory);
    add<LaunchPopupDataObject>(factory);
    add<LeaderboardDataObject>(factory);
    add<MeshDataObject>(factory);
    add<ModernUISwitchPopupDataObject>(factory);
    add<ModuleLineItemDataObject>(factory);
    add<NewsDataObject>(factory);
    add<NUFDataObject>(factory);
    add<PersonDataObject>(factory);
    add<PromoDataObject>(factory);
    add<RecurringEventTierDataObject>(factory);
    add<ShopOnlineDealsDataObject>(factory);
    add<ShopOnlineFeaturedItemsDataObject>(factory);
    add<SilhouetteDataObject>(factory);
    add<StoryDataObject>(factory);
    add<StoryElementDataObject>(factory);
    add<TutorialDataObject>(factory);
    add<TacticalTutorialDataObject>(factory);
    add<UserTutorialProgressTrackerDataObject>(factory);
    add<UserDataObject>(factory);
    add<UserDetailsDataObject>(factory);
    add<UserEmailDataObject>(factory);
    add<UserFacebookProfileDataObject>(factory);
    add<UserFrenzyBoardDataObject>(factory);
    add<UserGarmentsDataObject>(factory);
    add<UserInboxDataObject>(factory);
    add<UserMessageDataObject>(factory);
    add<UserOutfitDataObject>(factory);
    add<UserProfileDataObject>(factory);
    add<UserTacticalTutorialDataObject>(factory);
}

} // namespace velloquin
