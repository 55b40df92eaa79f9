#pragma once

#include "Data/Models/Observable.h"
#include "Layouts/Framework/SceneType.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velloquin {

/// The five navigation buttons at the bottom of the modern interface, with their locks and badges. Main thread only.
class HudBottomLayout final : public PlacableLayout, public Observer {
public:
    /// For `setAlert`: the alert's index decides the button.
    static constexpr int kByIndex = -1;
    /// What `getAlertTag` answers for an alert that no button shows.
    static constexpr int kNoButton = 6;

    HudBottomLayout();
    ~HudBottomLayout() override;
    /// Created and parsed on first use.
    static HudBottomLayout* getInstance();
    static void teardown();

    std::string getObjectType() const override { return "HudBottomLayout"; }
    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void notify(const char* kindName, std::int32_t id, const std::vector<UpdatedProperty>& changes) override;
    void updateAllTextures();

    /// While off, a tutorial keeps the buttons from acting.
    bool getButtonsEnabled() const { return ButtonsEnabled; }
    void setButtonsEnabled(bool enabled) { ButtonsEnabled = enabled; }
    /// Marks the current destination.
    void toggleButtonOn(BottomButton current);
    /// Makes the locked buttons explain themselves again.
    void setLockButtonsToDisableState();

    /// Shows or hides "!" for a `MenuEntry`'s alert, or on one button.
    void setAlert(int index, bool on, int button = kByIndex);
    /// Shows a number for a `MenuEntry`; 0 hides the badge.
    void setAlertByValue(int index, int value);
    void turnOffAlerts();
    bool isAlertActive(int index) const { return activeAlerts_.contains(index); }
    /// The button that shows an alert.
    static int getAlertTag(int index);
    /// How many other alerts of that button are on.
    int getOtherAlerts(int index) const;

private:
    static std::string pathOf(int button, const char* part);
    static bool isLocked(int button);

    void bindButton(int button, bool locked);
    void navigationHandler(engine::Node* sender);
    void navigationHandlerWorkordered();
    void navigationLockHandler(engine::Node* sender);
    void applyUnlocks(const std::vector<UpdatedProperty>& changes);
    void addLeaderboardNewTagWorkOrdered();
    void addClanNewTagWorkOrdered();
    void removeTrackerObserver();
    void showBadge(int button, const std::string& text, bool wide);
    void hideBadge(int button);
    void updateTexture();

    /// Holds a reference from `getInstance` until `teardown`.
    static HudBottomLayout* _hudBottomLayout;

    std::set<int> activeAlerts_;
    bool ButtonsEnabled = true;
    int selectedDestination_ = 0;
    /// By button.
    std::map<int, int> badgeCounts_;
    std::optional<std::int32_t> observedUserId_;
};

} // namespace velloquin
