/*
 * Shows the tickets and cash of a daily allowance and closes by its button or the back key, both
 * of which end in activateBtnClose.
 */
#include "Layouts/PopupScenes/Store/AllowanceClaimedPopup.h"

#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(AllowanceClaimedPopup);

AllowanceClaimedPopup::AllowanceClaimedPopup()
{
    setKeypadEnabled(true);
}

AllowanceClaimedPopup::~AllowanceClaimedPopup() = default;

void AllowanceClaimedPopup::onEnter()
{
    PopupScene::onEnter();
    const auto* data = sceneDataAs<AllowanceClaimedSceneData>();
    // Without scene data both amounts are shown as 0, and the popup can still be closed.
    const std::int32_t tickets = data ? data->tickets : 0;
    const std::int32_t cash = data ? data->cash : 0;

    setLocalizedText("txt_reward_title", "you_received_text", Fit::Shrink);
    setLocalizedText("header.txt_title", "daily_allowance", Fit::Shrink);
    setText("txt", std::string(), Fit::Shrink);
    setText("txt_ticket", StringUtil::FormatWithCommas(tickets));
    setText("txt_cash", StringUtil::FormatWithCommas(cash));
    setLocalizedText("btn_action_2", "localization_close", Fit::Shrink);
    onTap("btn_action_2", &AllowanceClaimedPopup::activateBtnClose);
    // The layout's other action button has no part here; it is disabled as well as hidden, so that
    // it cannot take a tap.
    setChildEnabled("btn_action_1", false);
    setChildVisible("btn_action_1", false);
}

void AllowanceClaimedPopup::activateBtnClose(engine::Node*)
{
    sceneStack().popPopup();
}

void AllowanceClaimedPopup::onBackKey(engine::Event* event)
{
    // Closes only if handleBackKey says that the key is this popup's to answer. The close handler
    // ignores its sender, so null will do.
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
