#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/PushedScenes/Framework/LevelTwo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace velloquin {

class EventDataObject;
class ScrollCell;

/// A story as a scene of its own, in one of three modes: its article, the garments it promotes, or the page of the
/// event it belongs to. The footer creates a look for the event, signs up for a newsletter or opens the story's web
/// pages, and a player whose closet is too small for the event is offered the shop.
class ArticleLevelTwo : public LevelTwo {
public:
    /// The modes as the scene data names them.
    enum Mode : int { kArticleMode = 0, kShopMode = 1, kEventMode = 2 };
    /// The mode marker of the base, once a mode is open.
    enum Shown : int { kNothingShown = 0, kArticleShown = 1, kShopShown = 2, kEventShown = 3 };

    void onEnter() override;
    std::string getObjectType() const override { return "ArticleLevelTwo"; }
    void reloadScene() override;
    void tabActionOne(engine::Node* sender = nullptr) override;
    void tabActionTwo(engine::Node* sender = nullptr) override;
    void tabActionThree(engine::Node* sender = nullptr) override;

    void btnAction(engine::Node* sender = nullptr);
    void activateEmailSignup(engine::Node* sender = nullptr);
    void activateWebpageBtn(engine::Node* sender = nullptr);
    void goShop(engine::Node* sender = nullptr);

    int getShownMode() const { return currentTab; }

private:
    std::int64_t eventOfScene() const;
    std::optional<EventDataObject> findEvent() const;
    void openMode(int mode);
    void addFooter();
    void setUpFooter(const std::optional<EventDataObject>& event);
    void centreFooterButtons();
    void offerShopForSmallCloset(const std::optional<EventDataObject>& event);
    void buildGarmentIcon();
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);

    std::vector<std::int32_t> pendingGarments;
    /// The garments of each grid row of the shop, by the row's cell index.
    std::map<int, std::vector<std::int32_t>> rowMap;
    int rowPosition = 0;
    int columns = 1;
    bool articleReload = false;
    engine::Ref<PlacableLayout> footer;
};

} // namespace velloquin
