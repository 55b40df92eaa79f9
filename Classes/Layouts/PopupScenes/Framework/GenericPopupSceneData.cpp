/*
 * Takes a popup's texts from JSON or from code and keeps its numbered footer buttons. Buttons are
 * accepted from the first up, so the defined ones stand together at the front of the array and
 * their count is also the highest index in use.
 */
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include "Layouts/Framework/SceneDataJson.h"
#include "Layouts/PopupScenes/Framework/ButtonSets.h"

#include <algorithm>
#include <functional>

namespace velloquin {

namespace {

bool isButtonIndex(int index)
{
    return index >= 1 && index <= button_sets::kMaxButtons;
}

} // namespace

void GenericPopupSceneData::parseJson(const GameJSONValue& json)
{
    readIfPresent(json, "title", title);
    readIfPresent(json, "alert", alert);
    readIfPresent(json, "info", info);
    readIfPresent(json, "show_close_button", showCloseButton);
    readIfPresent(json, "override_phone_screen_size_padding_px", phonePaddingOverride);
    readIfPresent(json, "override_tablet_screen_size_padding_px", tabletPaddingOverride);
}

void GenericPopupSceneData::setText(std::string titleText, std::string alertText, std::string infoText)
{
    title = std::move(titleText);
    alert = std::move(alertText);
    info = std::move(infoText);
}

bool GenericPopupSceneData::setupButtonByIndex(int index, std::string label, TapHandler handler,
                                               FooterButtonOptions options)
{
    FooterButton button{std::move(label), std::move(handler), options};
    // With one button defined the count is 1: index 1 replaces it, index 2 adds the next, and
    // index 3 is refused. The handler has been moved by then, so a refused call loses it.
    if (!isButtonIndex(index) || index > getButtonCount() + 1 || !button.isDefined())
        return false;
    buttons_[index - 1] = std::move(button);
    return true;
}

bool GenericPopupSceneData::hasButtonAtIndex(int index) const
{
    // The range is tested first because at() throws outside the array. A button shown without a
    // handler gives false here, yet it counts in getButtonCount().
    return isButtonIndex(index) && getButtonAtIndex(index).handler;
}

int GenericPopupSceneData::getButtonCount() const
{
    return static_cast<int>(std::ranges::count_if(buttons_, std::mem_fn(&FooterButton::isDefined)));
}

} // namespace velloquin
