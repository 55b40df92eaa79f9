#include "Layouts/PopupScenes/Clans/ClanQuizMessagePopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

void ClanQuizMessagePopup::showMessage(const std::string& key)
{
    PlacableScrollView* list = getScrollView();
    const float width = list ? list->getContentSize().width : 0;
    const float height = DeviceInfo::isDevicePhone() ? 30 : 60;
    addRow(PlacableLayout::createBaseSpacer(width, height));
    addRow(createMessage(localized(key)));
    addRow(PlacableLayout::createBaseSpacer(width, height));
    resizePopupToContent();
}

void ClanQuizMessagePopup::onBackKey(engine::Event* event)
{
    if (backKeyHandled_ || !handleBackKey(BackKeyKind::Popup, event, this))
        return;
    backKeyHandled_ = true;
    sceneStack().popPopup(true);
}

} // namespace velloquin
