#include "Layouts/PopupScenes/Clans/ClanQuizMessagePopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableLabel.h"

namespace velloquin {
namespace {

/// What is left of a header that has nothing to show: the panel's margin above the message.
constexpr float kBareHeaderHeight = 64;

} // namespace

void ClanQuizMessagePopup::showMessage(const std::string& key)
{
    closeBareHeader();
    PlacableScrollView* list = getScrollView();
    const float width = list ? list->getContentSize().width : 0;
    const float height = DeviceInfo::isDevicePhone() ? 30 : 60;
    addRow(PlacableLayout::createBaseSpacer(width, height));
    addRow(createMessage(localized(key)));
    addRow(PlacableLayout::createBaseSpacer(width, height));
    resizePopupToContent();
}

void ClanQuizMessagePopup::closeBareHeader()
{
    // Both popups of the quiz's road come without a title and without a close button; their header would stand as an
    // empty band, ruled off from the message under it.
    engine::Node* header = findOptional("header");
    const PlacableLabel* title = findLabel("header.txt_title");
    const engine::Node* close = findOptional("header.btn");
    if (!header || (title && !title->getText().empty()) || (close && close->isVisible()))
        return;
    header->setVisible(false);
    header->setContentSize({header->getContentSize().width, kBareHeaderHeight});
}

void ClanQuizMessagePopup::onBackKey(engine::Event* event)
{
    if (backKeyHandled_ || !handleBackKey(BackKeyKind::Popup, event, this))
        return;
    backKeyHandled_ = true;
    sceneStack().popPopup(true);
}

} // namespace velloquin
