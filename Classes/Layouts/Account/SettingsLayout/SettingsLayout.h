#pragma once

#include "Data/Models/Observable.h"
#include "Layouts/Framework/SceneType.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velloquin {

class ProfilePicLayout;
class ProfilePicMeter;

/// The main menu of the classic interface: the player's profile over a list of destinations. It lies under the tab
/// scene; the top bar creates it and slides aside to uncover it.
class SettingsLayout final : public PlacableLayout, public Observer {
public:
    /// How many entries have their alert on. The top bar keeps it.
    static inline int alertCount = 0;

    SettingsLayout();
    ~SettingsLayout() override;

    std::string getObjectType() const override { return "SettingsLayout"; }
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void notify(const char* kindName, std::int32_t id, const std::vector<UpdatedProperty>& changes) override;

    /// Builds the rows, and lengthens the list by the factor.
    void addSettings(float heightFactor);
    void enableButtons(bool enabled);
    void createPicMeter();
    /// Marks the entry that leads to the current scene.
    void highlightCurrentEntry();
    /// Shows the top bar's alerts on their entries.
    void refreshAlerts();
    /// The menu was closed over the player's head, so the entry that was tapped does not run.
    void cancelPendingTap();

    /// Counts an opening of the store, and answers whether this one explains the store: every eleventh does.
    static bool shouldShowAlert();

private:
    // The entries
    /// `None` for an entry that leads to no scene.
    static SceneType sceneOfEntry(int tag);
    /// The action of an entry that leads to a scene.
    static TapHandler travelTo(int tag);
    void addEntries();
    void addItem(const std::string& text, TapHandler handler, int tag, const std::string& icon);
    void addRow(PlacableLayout* row);
    void bindEntry(PlacableSprite& button, int tag, TapHandler handler);
    void commonBtnHit(engine::Node* sender);
    void slideoutFinishedDelegate();

    // The header
    bool addProfileHeader();
    void updateProfileHeader();
    void showName(std::string name);
    void showClosetValue(std::int32_t value);
    void showStyleStars(float stars);
    void updateUsername();
    void updateStyleStars();
    void updateClosetValue();
    void updateClosetLevel();
    void updateProfilePic();
    void addUserObserver();
    void removeUserObserver();

    // Drags and flicks that begin beside the menu
    void touchMovedCallbk(float total, float step);
    void touchEndedCallbk(float);
    void swipeCallbk(float distance, SwipeDirection direction);

    /// By `MenuEntry`.
    std::map<int, engine::Ref<PlacableLayout>> rows_;
    std::map<int, TapHandler> handlers_;
    engine::Ref<PlacableLayout> header_;
    engine::Ref<ProfilePicLayout> picture_;
    engine::Ref<ProfilePicMeter> meter_;
    /// The entry that runs once the menu has closed.
    std::optional<int> pendingEntry_;
    std::optional<std::int32_t> observedUserId_;
    bool touchBeganBeside_ = false;
    bool dragging_ = false;
};

} // namespace velloquin
