#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>

namespace velloquin {

/// What the daily allowance brought.
class AllowanceClaimedSceneData : public SceneDataBase {
public:
    std::int32_t tickets = 0;
    std::int32_t cash = 0;
};

/// Tells the player what the daily allowance brought: tickets and cash. Only a link that names it opens it, with the
/// layout that the link names.
class AllowanceClaimedPopup : public PopupScene {
public:
    AllowanceClaimedPopup();
    ~AllowanceClaimedPopup() override;

    void onEnter() override;
    void activateBtnClose(engine::Node* sender);

protected:
    void onBackKey(engine::Event* event) override;
};

} // namespace velloquin
