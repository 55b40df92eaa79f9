/*
 * Switches the event dispatcher on and off, unless lockTouchEnabled is set when the switch is
 * asked for, and keeps the source that a screen was opened from. A popup's own source replaces the
 * current one, which is saved and put back when the popup closes.
 */
#include "Engine/Base/Scheduler.h"
#include "Engine/Input/EventDispatcher.h"
#include "Layouts/Framework/PushedSceneManager.h"

#include <utility>

namespace velloquin {

// getSourceString indexes this by the eSource value, so the order must follow the enum.
const std::array<const char*, 14> PushedSceneManager::sources = {
    "hot_look_to_modal_look",  "judging_to_modal_look",
    "profile_to_modal_look",   "brand_info_to_shop",
    "create_look_to_shop",     "event_style_to_shop",
    "new_arrivals_in_shop",    "by_type_in_shop",
    "by_brand_in_shop",        "event_results_to_one_time_offer",
    "chat_look_to_modal_look", "clan_header_to_clan_profile",
    "profile_to_clan_profile", "chat_advice_share_to_modal_advice",
};

void PushedSceneManager::touchEnabled(bool enabled)
{
    if (!lockTouchEnabled)
        engine::eventDispatcher().setEnabled(enabled);
}

void PushedSceneManager::enableTouchAfterDelay(float seconds)
{
    if (!lockTouchEnabled)
        engine::scheduler().scheduleOnce(this, &PushedSceneManager::delayedEnableTouch, seconds);
}

void PushedSceneManager::delayedEnableTouch(float)
{
    engine::eventDispatcher().setEnabled(true);
}

void PushedSceneManager::setSource(eSource newSource)
{
    if (newSource >= eSource::None && newSource <= eSource::ChatAdviceShareToModalAdvice)
        source = newSource;
}

std::string PushedSceneManager::getSourceString() const
{
    return source == eSource::None ? "" : sources[static_cast<std::size_t>(source)];
}

void PushedSceneManager::adoptPopupSource(eSource popupSource)
{
    if (popupSource == eSource::None || popupSource == source)
        return;
    // None is not saved, because in savedSource it means that nothing waits to be restored.
    if (source != eSource::None)
        savedSource = source;
    setSource(popupSource);
}

void PushedSceneManager::restoreSavedSource()
{
    // The exchange empties the slot, so a second close leaves the source alone.
    if (savedSource != eSource::None)
        setSource(std::exchange(savedSource, eSource::None));
}

} // namespace velloquin
