#include "Layouts/PopupScenes/Clans/ClanCreateQuizInfoPopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Scroll/PlacableScrollView.h"

namespace velloquin {

REGISTER_SCENE(ClanCreateQuizInfoPopup);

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

void ClanCreateQuizInfoPopup::onEnter()
{
    parseIfEmpty();
    GenericPopup::onEnter();
    fillWithMessage(*this, getScrollView(), "clan_create_quiz_info_body", [this](engine::Node* row) { addRow(row); });
}

void ClanCreateQuizInfoPopup::onBackKey(engine::Event* event)
{
    if (backKeyHandled_ || !handleBackKey(BackKeyKind::Popup, event, this))
        return;
    backKeyHandled_ = true;
    sceneStack().popPopup(true);
}

} // namespace velloquin
