// The badges of the menu button and of the chat.
#include "Layouts/Account/SettingsLayout/SettingsLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/HudBottomLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"

#include <algorithm>

namespace velloquin {
namespace {

constexpr int kHighestCountShown = 99;

/// Of the three badges `prefix` + 1 to 3, shows the one that is wide enough for the count.
void showSizedBadge(PlacableLayout& layout, const std::string& prefix, bool on, int count, const std::string& text)
{
    // A count of 7 picks badge 1, 42 picks badge 2, and 120 picks badge 3 with "99+" in place of
    // the text.
    const int fitting = count < 10 ? 1 : count < kHighestCountShown ? 2 : 3;
    // The loop visits all three sizes, so a badge left over from an earlier count is hidden when
    // the fitting one changes. Sizes that the layout lacks are skipped.
    for (int size = 1; size <= 3; ++size) {
        const std::string path = prefix + std::to_string(size);
        if (!layout.hasPlacedElement(path))
            continue;
        layout.setChildVisible(path, on && size == fitting);
        if (size == fitting)
            layout.setText(path + ".txt", count > kHighestCountShown ? "99+" : text, Fit::Shrink);
    }
}

} // namespace

void HudTopLayout::setAlert(int index, bool on)
{
    if (getUserUIVersion() > kClassicVersion)
        HudBottomLayout::getInstance()->setAlert(index, on);

    // Only a change moves the shared count: switching the same alert on twice adds 1 once. An
    // index seen for the first time starts as off, so switching it off changes nothing. The count
    // never drops below 0.
    if (std::exchange(alerts_[index], on) != on)
        SettingsLayout::alertCount = std::max(0, SettingsLayout::alertCount + (on ? 1 : -1));
    updateMenuBadge();
}

bool HudTopLayout::isAlertOn(int index) const
{
    // A lookup with find leaves the map as it is, and an index that was never set reads as off.
    const auto alert = alerts_.find(index);
    return alert != alerts_.end() && alert->second;
}

void HudTopLayout::updateMenuBadge()
{
    if (!hasPlacedElement("menu.notify"))
        return;
    setChildVisible("menu.notify", SettingsLayout::alertCount != 0 && !backButtonShown_);
    setText("menu.notify.txt", SettingsLayout::alertCount, Fit::Shrink);
}

void HudTopLayout::showDiamondAlert(bool show)
{
    if (getPlacer())
        setChildVisible("currency.icn_alert", show);
}

void HudTopLayout::showChatAlert(bool show, int count, bool useSaved)
{
    if (!IsHudButtonsEnabled)
        return;
    if (useSaved) {
        show = chat_.savedShown;
        count = chat_.savedCount;
    }
    // Saved before the check for the placer, so a later call with `useSaved` can repeat these
    // values even if nothing could be drawn now.
    chat_.savedShown = show;
    chat_.savedCount = count;

    if (!getPlacer()) {
        // Without a placer the alert is only noted in deferred_, and only if it has a count of at
        // least 1 or a pending rally behind it.
        if (show && (count >= 1 || chat_.rallyPending)) {
            deferred_.chatAlertPending = true;
            deferred_.chatAlertShown = true;
            deferred_.chatAlertCount = count;
        }
        return;
    }

    showChatBtn(true);
    chat_.showing = show || chat_.rallyPending;
    // A pending rally shows the badge even when `show` is false, and its "!" takes precedence over
    // a number. Without a rally, a count of 3 gives "3" and 0 gives "!".
    const std::string text = count < 1 || chat_.rallyPending ? "!" : std::to_string(count);
    if (!hasPlacedElement("chat.notify")) {
        showChatBadgeOnDressingScene(chat_.showing, count, text);
        return;
    }
    setChildVisible("chat.notify", chat_.showing);
    if (chat_.showing)
        setText("chat.notify.txt", text, Fit::Shrink);
}

void HudTopLayout::showChatBadgeOnDressingScene(bool on, int count, const std::string& text)
{
    auto* scene = sceneStack().currentSceneAs<BaseDressScene>();
    if (!scene)
        return;
    if (scene->presentation.oneTouchFiltering) {
        const engine::Node* advice = scene->findOptional("avatar_header.btn_advice");
        // This badge also needs the advice button to be present and visible, unlike the one on the
        // style advice overlay below.
        showSizedBadge(*scene, "alert_", on && advice && advice->isVisible(), count, text);
    }
    if (!scene->overlays.styleAdvice)
        return;
    if (auto* overlay = getChildOfType<PlacableLayout>(scene->findOptional("flyout_placeholder")))
        showSizedBadge(*overlay, "footer.btn_set_2.alert_2_", on, count, text);
}

} // namespace velloquin
