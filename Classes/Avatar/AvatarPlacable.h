#pragma once

#include "Engine/Base/FastDelegate.h"
#include "UI/Widgets/Placable.h"

namespace velloquin {

class Avatar;
class GameJSONValue;

/// The layout widget that creates, scales and recycles one avatar.
class AvatarPlacable : public Placable {
public:
    static AvatarPlacable* createWithJSON(engine::Node* parent, const GameJSONValue& element,
                                          const std::string& layoutName);

    /// A classic avatar by its skin suffix, or "random".
    void createAvatarWithString(const std::string& bodyName);
    /// The kind of avatar that the player has. Person 0 is the default person.
    void createAvatar(int personId, bool rebuild);
    /// With person 0 the new avatar has no body until the screen gives it one.
    void recycleAvatar(int personId);
    void setAvatarScale(float scale);

    /// Null until one is created.
    Avatar* getAvatar() const { return avatar_; }
    float getAvatarScale() const { return scale_; }
    float getXOffset() const { return offset_.x; }
    float getYOffset() const { return offset_.y; }

    /// Called when a modern body has arrived.
    engine::FastDelegate0 avatarReadyCallback;

private:
    void hold(Avatar* avatar);

    engine::Ref<Avatar> avatar_;
    engine::Vec2 offset_;
    float scale_ = 1;
};

} // namespace velloquin
