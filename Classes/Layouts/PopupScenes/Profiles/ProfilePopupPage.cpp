/*
 * Free functions that the profile popups call to title, lay out and report a profile. Nearly
 * everything turns on one test, whether the profile's player is the cached current user: it picks
 * the title, the container and whether the footer is shown. No state is kept here; each call works
 * from the scene data it is given.
 */
#include "Layouts/PopupScenes/Profiles/ProfilePopupPage.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserFacebookProfileDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Engine/Base/Director.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"
#include "Layouts/PopupScenes/Inbox/ReportSceneData.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

bool isOwnProfile(const ModalProfileSceneData& data)
{
    return data.userId == HudTopLayout::getCachedUserID();
}

std::string profilePopupTitle(const ModalProfileSceneData& data)
{
    if (isOwnProfile(data))
        return localized("localization_your_profile");
    // Stays empty when the chosen model is not cached, and the title then ends at the colon.
    std::string name;
    // The flag picks one model and there is no fallback to the other: with it set, a cached
    // UserProfileDataObject is not looked at.
    if (data.useFacebookProfile) {
        if (const auto profile = readModel<UserFacebookProfileDataObject>(data.userId))
            name = profile->userName;
    } else if (const auto profile = readModel<UserProfileDataObject>(data.userId)) {
        name = profile->userName;
    }
    return StringUtil::format("%s:%s", localized("profile"), name);
}

PlacableScrollView* setUpProfilePage(ModalPopupScene& popup, const ModalProfileSceneData& data,
                                     const TapHandler& onReport)
{
    const bool own = isOwnProfile(data);
    // The layout holds two containers and shows one: "container" goes with the footer,
    // "container2" is for the player's own page without it.
    popup.setChildVisible("container", !own);
    popup.setChildVisible("container2", own);
    popup.setChildVisible("footer", !own);
    const char* containerName = own ? "container2" : "container";
    engine::Node* container = popup.find(containerName);
    // Leaves before the footer is set up, so the caller has to be ready for a null list.
    if (!container)
        return nullptr;

    // The page already ends where the footer begins, on every device, so the list needs no room taken off for it.
    PlacableScrollView* list = PlacableScrollView::create("content", container->getContentSize());
    container->addChild(list);

    if (!own) {
        popup.setChildVisible("footer.btn_set_2", false);
        popup.setChildVisible("footer.btn_set_3", false);
        // Hiding the sets is followed by a pass over their children's touch; findOptional lets a
        // layout lack either set.
        for (const char* set : {"footer.btn_set_2", "footer.btn_set_3"}) {
            if (engine::Node* buttons = popup.findOptional(set))
                PlacableContainer::disableTouchofChildren(buttons, false);
        }
        // One button set stays in use, and its single button becomes the report button with the
        // caller's handler.
        popup.setChildVisible("footer.btn_set_1", true);
        popup.setText("footer.btn_set_1.btn", StringUtil::getUpperString(localized("report"), StringUtil::getLocale()),
                      Fit::Shrink);
        popup.onTap("footer.btn_set_1.btn", onReport);
    }
    // Only quads directly under the container are stretched to the window; quads nested deeper
    // keep their size.
    for (engine::Node* child : container->getChildren()) {
        if (auto* quad = dynamic_cast<Quad*>(child))
            quad->setSize(engine::director().getWinSize());
    }
    return list;
}

void reportProfile(const ModalProfileSceneData& data)
{
    auto report = engine::make<ReportSceneData>();
    // Marks the report as one about a user, with the profile's player as the offender.
    report->isUserReport = true;
    report->offenderId = data.userId;
    sceneStack().pushPopup("ReportPopup", "report", report, {.animate = true});
}

} // namespace velloquin
