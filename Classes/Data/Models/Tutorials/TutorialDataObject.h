#pragma once

#include "Data/Models/DataObject.h"

#include <cstdint>
#include <vector>

namespace velloquin {

/// A tutorial track with its events, starter garments and main guided flow.
class TutorialDataObject final : public Model<TutorialDataObject> {
public:
    static constexpr std::string_view kKind = "TutorialData";

    /// Also hands the two events to the tutorials.
    void init(const GameJSONValue& json, bool isNew) override;

    std::int32_t firstEventId = 0;
    std::vector<std::int32_t> firstCloset;
    std::vector<std::int32_t> firstHairs;
    std::vector<std::int32_t> firstMakeups;
    std::int32_t secondEventId = 0;
    std::vector<std::int32_t> secondCloset;
    std::vector<std::int32_t> secondHairs;
    std::vector<std::int32_t> secondMakeups;
    std::int32_t startingCash = 0;
    std::int32_t startingDiamonds = 0;
    std::vector<std::int32_t> startingCloset;
    std::vector<std::int32_t> initialProgressIds;
    std::int32_t mainInstructionSetId = 0;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
