#pragma once

#include "Controllers/Framework/BaseController.h"

#include <cstdint>

namespace velloquin {

class ClanAboutLayout;
class ClanMembersLayout;
class ScrollCell;

/// The about tab of the clan scene: the clan's card, then its members, in the scene's list.
class ClanAboutController : public BaseController {
public:
    explicit ClanAboutController(PushedSceneBase* parent);
    ~ClanAboutController() override;

    void initialize() override;
    void onApplicationWillEnterForeground() override;
    void reloadScene() override {}
    void sceneRegainedFocus() override;

    /// Fills a member row that comes into view.
    void loadCell(ScrollCell* cell);
    /// Takes the card's boost countdown out of the list, which keeps its section headers through a clear.
    void removeBoostAlert();

    /// -1 stands for the player's own clan.
    std::int64_t getClanId() const { return clanId_; }
    void setClanId(std::int64_t clanId) { clanId_ = clanId; }

private:
    engine::Ref<ClanAboutLayout> about_;
    engine::Ref<ClanMembersLayout> members_;
    std::int64_t clanId_ = -1;
};

} // namespace velloquin
