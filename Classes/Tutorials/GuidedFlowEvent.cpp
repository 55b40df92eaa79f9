/*
 * Classifies event names by the kind of payload they carry, and tracks the payloads now being
 * dispatched so that an observer can recover one from an untyped pointer. The two halves are
 * independent: name lookups scan a constant table, while dispatch tracking uses a stack of
 * addresses shared by the whole process. `GuidedFlowManager::dispatch` puts a `Dispatch` guard on
 * its own stack before it calls the engine's dispatcher. A payload can therefore be found only
 * until that guard is destroyed.
 */
#include "Tutorials/GuidedFlowEvent.h"

#include <algorithm>

namespace velloquin {
namespace {

/// Main thread only, as is every dispatch.
std::vector<const GuidedFlowPayload*>& dispatchesUnderWay()
{
    // Holds borrowed addresses, innermost dispatch last; the payloads belong to the callers.
    static std::vector<const GuidedFlowPayload*> payloads;
    return payloads;
}

} // namespace

const std::vector<GuidedFlowEvent::Entry>& GuidedFlowEvent::vocabulary()
{
    using enum PayloadKind;
    // Names match by exact, case-sensitive text. The kind must agree with the `fireEvent` overload
    // used: `FIRST_EVENT_ID` is fired with an `std::int64_t`, so it is `Integer` here.
    static const std::vector<Entry> entries = {
        // The widget concerned.
        {"BTN_TAP", Node},
        {"SELECT_UNOWNED_GARMENT", Node},
        {"SELECT_OWNED_GARMENT", Node},
        {"SORT_GARMENT_ICON_TO_TOP", Node},
        {"FILTER_BTN_TAP", Node},
        {"REFINE_ITEM_SELECTED", Node},
        {"BUY_BUTTON_ENABLED", Node},
        // A number.
        {"ENTER_STATE", Integer},
        {"EXIT_STATE", Integer},
        {"TUTORIAL_PROGRESS_STATUS_UPDATE", Integer},
        {"EVENT_ENTRY_COUNT", Integer},
        {"FIRST_EVENT_ID", Integer},
        {"SECOND_EVENT_ID", Integer},
        {"TUTORIAL_EVENT_ID", Integer},
        {"ENTER_EVENT", Integer},
        {"SUBMIT_EVENT", Integer},
        {"EVENT_ENTERED_SUCCESS", Integer},
        {"EVENT_ENTERED_FAIL", Integer},
        {"USER_OUTFIT_CREATED", Integer},
        {"EVENT_HAS_RESTRICTIONS", Integer},
        {"EVENT_DRESS_START", Integer},
        {"EVENT_DETAILS_FAILED_RESTRICTION", Integer},
        {"HAIR_SELECTED", Integer},
        {"MAKEUP_SELECTED", Integer},
        {"SELECT_STYLE_TAB", Integer},
        {"GARMENT_BUY_SUCCESS", Integer},
        // A text.
        {"WILL_RUN_ACTION", Text},
        {"ACTION_SUCCESS", Text},
        {"ACTION_FAILED", Text},
        {"APP_LOADED", Text},
        {"DID_ENTER_BACKGROUND", Text},
        {"CAME_FROM_BACKGROUND", Text},
        {"HUD_VISIBLE", Text},
        {"NAV_OPEN", Text},
        {"NAV_CLOSE", Text},
        {"POPUP_FULLY_LOADED", Text},
        {"UPDATE_USER_INBOX_DONE", Text},
        {"WILL_LOAD_SCENE", Text},
        {"SCENE_LOADING", Text},
        {"REMOVE_SCENE", Text},
        {"WILL_LOAD_POPUP", Text},
        {"POPUP_LOADING", Text},
        {"POPUP_LOADED", Text},
        {"REMOVE_POPUP", Text},
        {"SCENE_LOADED", Text},
        {"SCENE_FULLY_LOADED", Text},
        {"CONTROLLER_LOADED", Text},
        {"FILTER_OPEN", Text},
        {"FILTER_CLOSE", Text},
        {"FILTER_APPLIED", Text},
        {"OPEN_WEARING_OVERLAY", Text},
        {"GARMENT_SELECTED", Text},
        {"BUTTON_ENABLE", Text},
        {"AVATAR_IS_WEARING_SHOES", Text},
        {"AVATAR_IS_NOT_WEARING_SHOES", Text},
        {"DECENT_CHECK_SUCCESS", Text},
        {"DECENT_CHECK_FAILED", Text},
        {"GARMENT_BUY_ACTIVE", Text},
        {"TICKETS_LOW", Text},
        {"VOTING_DONE", Text},
        {"EVENT_RESULT_MESSAGE_READ", Text},
        {"top_looks_module_loaded", Text},
        {"top_looks_tip_closed", Text},
        {"TARGET_NODE_NOT_FOUND", Text},
        {"INIT_GUIDED_FLOW", Text},
        {"REMOVE_GUIDED_FLOW", Text},
    };
    return entries;
}

PayloadKind GuidedFlowEvent::kindOf(std::string_view eventName)
{
    const auto& entries = vocabulary();
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.name == eventName; });
    // Text is also the answer for unknown names, so only `isKnown` tells an unlisted name from a
    // listed text event.
    return found == entries.end() ? PayloadKind::Text : found->kind;
}

bool GuidedFlowEvent::isKnown(std::string_view eventName)
{
    const auto& entries = vocabulary();
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.name == eventName; });
}

const GuidedFlowPayload* GuidedFlowEvent::payloadOf(const void* userData)
{
    const auto& payloads = dispatchesUnderWay();
    // Compares addresses only and never reads through `userData`, which may point to an object of
    // another type.
    const auto found = std::find(payloads.begin(), payloads.end(), userData);
    return found == payloads.end() ? nullptr : *found;
}

GuidedFlowEvent::Dispatch::Dispatch(const GuidedFlowPayload& payload)
{
    // The address is kept, not a copy, so the payload must outlive this guard.
    dispatchesUnderWay().push_back(&payload);
}

GuidedFlowEvent::Dispatch::~Dispatch()
{
    // Removes the last entry without checking that it is this guard's own, so guards must end in
    // reverse order of creation, as nested scopes do, also when an exception unwinds them.
    dispatchesUnderWay().pop_back();
}

bool GuidedFlowEvent::Dispatch::isRunning()
{
    // With one dispatch nested in another, the end of the inner one leaves one entry and this
    // stays true; `freeRetiredFlows` relies on that to put off deleting flows whose steps may
    // still be running.
    return !dispatchesUnderWay().empty();
}

} // namespace velloquin
