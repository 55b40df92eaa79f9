/*
 * Replaces the game's event styling scenes with a small room that tests can drive. Registration
 * puts it under both scene names before any test runs. On entry the room applies the event's
 * restrictions and wires one submit button, whose taps are only counted, so sending an entry is
 * left to the caller. Setting up the avatar picks between the look already entered and a saved
 * one.
 */
#include "Tests/Journeys/Dressing/EventRoom.h"

#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Layouts/Filters/Model/FilterData.h"
#include "UI/Widgets/PlacableButton.h"

namespace test {

using namespace velloquin;

namespace {

[[maybe_unused]] const bool registered = [] {
    // Runs during static initialisation; insert_or_assign makes this class win even where the name
    // is already mapped.
    for (const char* name : {"EventStyle", "EventStyleUltra"})
        getClassMap()->insert_or_assign(name, &createT<EventRoom>);
    return true;
}();

} // namespace

void EventRoom::onEnter()
{
    BaseDressSceneUltra::onEnter();
    filterData().addEventFilterData(&sceneEvent.data.restrictionFilters);
    setUpSubmitButton();
}

void EventRoom::setUpSubmitButton()
{
    // A text hint selects the third set: with "no_filters_applied" the button is
    // footer.btn_set_nuf.btn, and without a hint it is footer.btn_set_1.btn.
    const std::string used = options().textHintUntilDressed.empty() ? "btn_set_1" : "btn_set_nuf";
    for (const char* set : {"btn_set_1", "btn_set_2", "btn_set_nuf"}) {
        if (engine::Node* group = findOptional(std::string("footer.") + set))
            group->setVisible(set == used);
    }
    if (engine::Node* advice = findOptional("avatar_header"))
        advice->setVisible(false);
    const std::string path = "footer." + used + ".btn";
    submission.button = findButton(path);
    setLocalizedText(path, "submit", Fit::Shrink);
    onSwallowedTap(path, [this] { ++submissions; });
}

void EventRoom::initializeAvatar()
{
    const auto entered = isResubmit() ? copyModel<UserOutfitDataObject>(sceneEvent.data.enteredOutfit) : std::nullopt;
    createAvatarLayout()->getHolder()->createAvatar(entered ? entered->personId : sceneEvent.data.personId, true);
    loadScenery();
    if (entered && !foregroundReturned) {
        downloadAndWear(entered->garments);
        setTuckInBtn(entered->isTucked);
    } else {
        // The flag can only be switched on here: a value of true stays, even when valid garments
        // are listed.
        options().shouldUseSavedData |= options().validGarmentIds.empty();
        loadLocalGarmentToAvatar(true);
    }
    updateUnwornAndSeasonBar();
    updateRestrictionsIcon();
    activateAllBtnPlus(nullptr);
    BaseDressSceneUltra::initializeAvatar();
}

} // namespace test
