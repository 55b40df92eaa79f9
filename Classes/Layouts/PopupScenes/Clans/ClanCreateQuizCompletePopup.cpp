#include "Layouts/PopupScenes/Clans/ClanCreateQuizCompletePopup.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(ClanCreateQuizCompletePopup);

namespace {

/// A spacer, the message and a spacer, and the panel shrunk around them.
void fillWithMessage(GenericPopup& popup, PlacableScrollView* list, const std::string& key,
                     const std::function<void(engine::Node*)>& addRow)
{
    const float width = list ? list->getContentSize().width : 0;
    const float height = DeviceInfo::isDevicePhone() ? 30 : 60;
    addRow(PlacableLayout::createBaseSpacer(width, height));
    addRow(GenericPopup::createMessage(localized(key)));
    addRow(PlacableLayout::createBaseSpacer(width, height));
    popup.resizePopupToContent();
}

} // namespace

void ClanCreateQuizCompletePopup::onEnter()
{
    parseIfEmpty();
    if (auto* data = sceneDataAs<GenericPopupSceneData>()) {
        data->setShowCloseButton(false);
        data->setupButtonByIndex(1, StringUtil::getUpperString(localized("ok"), StringUtil::getLocale()),
                                 {this, &ClanCreateQuizCompletePopup::tapHandler});
    }
    GenericPopup::onEnter();
    fillWithMessage(*this, getScrollView(), "clan_create_quiz_complete_body",
                    [this](engine::Node* row) { addRow(row); });
}

void ClanCreateQuizCompletePopup::tapHandler(engine::Node*)
{
    goToClanPopup(readField(HudTopLayout::getCachedUserID(), &UserDataObject::clanId), kClanAboutTab, false);
}

void ClanCreateQuizCompletePopup::onBackKey(engine::Event* event)
{
    if (backKeyHandled_ || !handleBackKey(BackKeyKind::Popup, event, this))
        return;
    backKeyHandled_ = true;
    sceneStack().popPopup(true);
}

} // namespace velloquin
