#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/PushedScenes/Framework/LevelOne.h"

namespace velloquin {

class ProfileLayout;

/// The player's own profile in the classic interface: the four pages under their bar, and a footer that changes the
/// user name or starts a look.
class ProfileLevelOne : public LevelOne {
public:
    ProfileLevelOne();
    ~ProfileLevelOne() override;

    std::string getObjectType() const override { return "ProfileLevelOne"; }
    void onEnter() override;
    void onExit() override;
    void readySceneFromPreservation() override;
    void setupTabBar() override;

    virtual bool getIsFashionFixAvailable() const { return isFashionFixAvailable; }
    virtual void setIsFashionFixAvailable(bool available) { isFashionFixAvailable = available; }

    void createLookButton(engine::Node* sender);
    void changeNameButton(engine::Node* sender);
    void editNameSuccess();
    void showTipPopup(engine::Node* sender = nullptr);
    void rePrioritizeWorkOrders(int delta) override;
    void reloadScene() override;
    void onApplicationWillEnterForeground() override;
    /// Opens or closes the menu, unless a popup shows or another scene runs.
    void openSettingsMenu();
    void addWorkOrder(int priority, FastDelegate0 work, const std::string& name);

    ProfileLayout* getProfileLayout() const { return page.get(); }

private:
    void onBackKey(engine::Event* event) override;
    void setUpFooter();

    engine::Ref<ProfileLayout> page;
    bool isFashionFixAvailable = false;
};

} // namespace velloquin
