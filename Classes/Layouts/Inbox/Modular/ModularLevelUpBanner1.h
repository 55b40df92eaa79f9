#pragma once

#include "Layouts/Inbox/Modular/ModularBase.h"

#include <cstdint>

namespace velloquin {

class ProfilePicLayout;
class ProfilePicMeter;

/// The first panel of the animated level-up: the player's picture pops in over fireworks, its ring fills to the new
/// level, and the closet's value counts up from where the level just left began.
class ModularLevelUpBanner1 : public ModularBase {
public:
    ModularLevelUpBanner1();
    ~ModularLevelUpBanner1() override;

    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);

    void runAction(const ModularAction& action) override;
    void updateTweenAction(float value, const std::string& key) override;

private:
    void setUpPicture();
    void readClosetValues();
    void scaleInProfilePic(float length);
    void showBody(std::int32_t closetValue);
    std::int32_t newLevel() const;

    std::int32_t closetValueFrom = 0;
    std::int32_t closetValueTo = 0;
    float contentScale = 1.0f;
    float previousLevel = 0;
    engine::Ref<ProfilePicLayout> profilePic;
    engine::Ref<ProfilePicMeter> profileMeter;
};

} // namespace velloquin
