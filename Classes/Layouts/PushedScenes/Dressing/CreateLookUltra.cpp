/*
 * Opens the create-a-look room on a person from the models, drawn at random unless one is
 * remembered, and leaves saving and sharing to CreateLook. Players who do not use persons get
 * CreateLook's avatar instead.
 */
#include "Layouts/PushedScenes/Dressing/CreateLookUltra.h"

#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/PersonDataObject.h"
#include "Tutorials/GuidedFlowManager.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace velloquin {
namespace {

/// Stands in wherever a look names nobody, and is never offered.
constexpr std::int32_t kFallbackPersonId = 1;

/// By priority and then by id, the highest first.
std::vector<std::int32_t> personsOnOffer()
{
    std::vector<std::pair<std::int32_t, std::int32_t>> ranked;
    for (const PersonDataObject* person : readModels<PersonDataObject>()) {
        if (person->id != kFallbackPersonId)
            ranked.emplace_back(person->priority, person->id);
    }
    // Pairs compare by priority first, so (5, 9), (2, 40) and (5, 12) come out as persons 12, 9,
    // 40.
    std::sort(ranked.begin(), ranked.end(), std::greater());

    std::vector<std::int32_t> ids;
    for (const auto& [priority, id] : ranked)
        ids.push_back(id);
    return ids;
}

} // namespace

REGISTER_SCENE(CreateLookUltra);

void CreateLookUltra::onEnter()
{
    CreateLook::onEnter();
    presentation.showHairMakeupFilters = false;
    if (presentation.useNewFilterLayout)
        setLocalizedText("subheader.txt_title", "create_look", Fit::Shrink, TextFlags::UpperCase);
    GuidedFlowManager::fireEvent("SCENE_LOADED", std::string("CreateLookUltra"));
}

void CreateLookUltra::initializeAvatar()
{
    if (!usesPersons())
        return CreateLook::initializeAvatar();
    // Filled before choosePerson is called, since that draws from this list.
    personIds = personsOnOffer();
    createAvatarLayout()->getHolder()->createAvatar(choosePerson(), true);
    setUpNewAvatar();
}

std::int32_t CreateLookUltra::choosePerson() const
{
    // A person remembered from the last return to the foreground wins over the draw. With nobody
    // on offer the result is 0, and the modulo below never divides by zero.
    if (personId != 0 || personIds.empty())
        return personId;
    return personIds[lrand48() % personIds.size()];
}

} // namespace velloquin
