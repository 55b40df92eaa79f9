/*
 * Reads a tutorial track and announces its two events. The table from fields() tells the shared
 * init which key fills which member, and init() then passes firstEventId and secondEventId to the
 * current DataHost. NUFDataObject feeds the same setter, so both kinds of model supply this pair.
 */
#include "Data/Models/Tutorials/TutorialDataObject.h"

#include "Data/DataHost.h"
#include "Data/Models/ModelField.h"

namespace velloquin {

std::span<const ModelField> TutorialDataObject::fields() const
{
    // Every key but id is marked When::Present.
    static constexpr ModelField kFields[] = {
        {"id", &Self::id},
        {"first_event_id", &Self::firstEventId, When::Present, Via::Int64},
        {"first_closet", &Self::firstCloset, When::Present, Via::Int64},
        {"first_hairs", &Self::firstHairs, When::Present, Via::Int64},
        {"first_makeups", &Self::firstMakeups, When::Present, Via::Int64},
        {"second_event_id", &Self::secondEventId, When::Present, Via::Int64},
        {"second_closet", &Self::secondCloset, When::Present, Via::Int64},
        {"second_hairs", &Self::secondHairs, When::Present, Via::Int64},
        {"second_makeups", &Self::secondMakeups, When::Present, Via::Int64},
        {"starting_cash", &Self::startingCash, When::Present, Via::Int64},
        {"starting_diamonds", &Self::startingDiamonds, When::Present, Via::Int64},
        {"starting_closet", &Self::startingCloset, When::Present, Via::Int64},
        {"initial_progress_ids", &Self::initialProgressIds, When::Present, Via::Int64},
        {"main_instruction_set_id", &Self::mainInstructionSetId, When::Present, Via::Int64},
    };
    return kFields;
}

void TutorialDataObject::init(const GameJSONValue& json, bool isNew)
{
    DataObject::init(json, isNew);
    // Needs the members filled by the call above; earlier it would pass on 0 and 0 for a new
    // track.
    DataHost::current().setNufEventIds(firstEventId, secondEventId);
}

} // namespace velloquin
