#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>

namespace velloquin {

class DynamicButton;
class GameJSONValue;

/// One top look of an event: who styled it, its picture, its stars and its likes. It opens the look or its owner, and
/// likes or unlikes the look.
class EventResultLookLayout : public PlacableLayout {
public:
    explicit EventResultLookLayout(std::int64_t outfitId);

    void initialize(std::int64_t outfitId);
    void parseLayout() override;
    std::string getObjectType() const override { return "EventResultLookLayout"; }
    std::int64_t getObjectDataId() const override { return outfitId_; }

private:
    void showLikes(bool liked, std::int32_t likes);
    void pictureLoaded(DynamicButton* picture);
    void activateShowModalLook(engine::Node* node);
    void activateShowUserProfile(engine::Node* node);
    void activateLikeButton(engine::Node* node);
    void activateUnlikeButton(engine::Node* node);
    void likecallbk(const GameJSONValue& reply, bool success, bool handled);

    std::int64_t outfitId_;
};

} // namespace velloquin
