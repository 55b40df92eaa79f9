#pragma once

#include "Layouts/PushedScenes/Dressing/BaseDressScene/BaseDressScene.h"

#include <map>
#include <set>

namespace velloquin {

/// What the dressing rooms of interface version 3 share: a tab bar of two to four tabs, persons in place of skin
/// tones, and a count of the event's rules that are met. A player with the classic body keeps the classic tabs.
class BaseDressSceneUltra : public virtual BaseDressScene {
public:
    void onExit() override;
    void update(float dt) override;
    void initializeAvatar() override;
    void createTabs() override;
    void setupAlerts() override;
    void updateRestrictionsIcon() override;
    void activateSkinBtn(engine::Node* sender) override;
    void activateNewSkinBtn(engine::Node* sender) override;
    void avatarBodyArrived() override { submission.btnSharePressed = false; }

    /// The persons on offer, in the order shown. The concrete scene fills it.
    std::vector<std::int32_t> personIds;
    /// The player may choose among an event's persons.
    bool multiplePersons = false;
    /// The person last chosen for this event; 0 for none.
    std::int32_t cachedCurrentPersonId = 0;

    MakeupListing listMakeup() override { return usesPersons() ? listModernMakeup() : BaseDressScene::listMakeup(); }

private:
    /// Every body type has its own meshes, so a new person's garments come off until those have arrived.
    struct BodyChange {
        /// Ids, since a download registers its garment anew.
        GarmentIds redownloadGarments;
        std::set<GarmentId> awaited;
    };

    bool choosesEventPerson() const;
    std::vector<StyleTab> offeredTabs() const;
    void showRulesAlerts(bool required);

    void changeBody(std::int32_t personId);
    GarmentIds undressForBodyChange();
    void downloadForNewBody(GarmentIds garmentIds);
    void garmentDownloadCBAfterChangeBody(GarmentId garmentId);
    void finishBodyChange();
    void refreshUndoControls();

    BodyChange bodyChange_;
    /// The makeup last worn by each of an event's persons.
    std::map<std::int32_t, GarmentId> personMakeupIds;
};

} // namespace velloquin
