#pragma once

#include "Layouts/Framework/LinkRecord.h"
#include "Layouts/PopupScenes/Store/IAPPlusEarnPopupSceneData.h"

#include <string>

/// The feature screens that a link's "SecondaryScene" can open. One whose model is missing opens nothing.
namespace velloquin::links {

/// Goes straight to styling an entry, if the event is open.
void pushEvent(const LinkRecord& record);
void pushStoryPopup(const LinkRecord& record);
void pushStoryScene(const LinkRecord& record);
void pushProfile(const LinkRecord& record);
void pushClan(const LinkRecord& record);
void pushMatchMeQuiz();
/// Any registered popup, with the link's "LayoutName" and no data.
void pushNamedPopup(const std::string& name, const LinkRecord& record);

void launchEarnPopup(IAPPlusEarnPopupSceneData::eTabs tab);
void launchAccountInfoPopup();
/// The player's own clan, on the tab that "GoToId" names.
void launchClanPopup(const LinkRecord& record);

} // namespace velloquin::links
