#include "Layouts/HudTopLayout/HudTopLayout.h"

namespace velloquin {
namespace {

constexpr float kChatTickSeconds = 1.0F / 15;

} // namespace

HudTopLayout* HudTopLayout::hudTopLayout = nullptr;

HudTopLayout::HudTopLayout()
    : PlacableLayout("hud"), chatTimer_([this](float dt) { chatClientUpdate(dt); }, kChatTickSeconds)
{}

HudTopLayout::~HudTopLayout() = default;

HudTopLayout* HudTopLayout::getInstance()
{
    if (!hudTopLayout) {
        hudTopLayout = new HudTopLayout;
        hudTopLayout->init();
    }
    return hudTopLayout;
}

void HudTopLayout::teardown()
{
    if (hudTopLayout) {
        hudTopLayout->unscheduleAllCallbacks();
        hudTopLayout->killCallbacks();
        std::exchange(hudTopLayout, nullptr)->release();
    }
    resetSharedSession();
    forgetSelectedLanguage();
}

} // namespace velloquin
