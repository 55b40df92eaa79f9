#pragma once

#include "Layouts/Framework/PopupScene.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace velloquin {

/// Where a screen was opened from, for analytics.
enum class NavigationSource : int {
    None = -1,
    HotLookToModalLook = 0,
    JudgingToModalLook = 1,
    ProfileToModalLook = 2,
    BrandInfoToShop = 3,
    CreateLookToShop = 4,
    EventStyleToShop = 5,
    NewArrivalsInShop = 6,
    ByTypeInShop = 7,
    ByBrandInShop = 8,
    EventResultsToOneTimeOffer = 9,
    ChatLookToModalLook = 10,
    ClanHeaderToClanProfile = 11,
    ProfileToClanProfile = 12,
    ChatAdviceShareToModalAdvice = 13,
};

/// How a popup takes the screen. By default it animates in over whatever is there.
struct PopupOptions {
    /// The popup beneath is destroyed, and created anew when this one closes. It overrules `hidePrevious`.
    bool removePrevious = false;
    /// The popup beneath is hidden until this one closes.
    bool hidePrevious = false;
    bool animate = true;
    NavigationSource source = NavigationSource::None;
    /// Plays in place of the popup's own entrance.
    TransitionFunc enterTransition = {};
};

/// The usual way to open a page from another popup.
inline const PopupOptions kReplacePrevious{.removePrevious = true, .hidePrevious = true};

struct SceneOptions {
    NavigationSource source = NavigationSource::None;
    bool addToHistory = true;
};

/// Decides what the player sees: the scene on the game layer, the history for going back, and the popups over it.
/// It switches touch off while screens change. Main thread only.
///
///     sceneStack().pushPopup("BrandInfoPopup", "brand_info", data, {.hidePrevious = true});
///     sceneStack().popPopup();
class PushedSceneManager {
public:
    using eSource = NavigationSource;

    /// A popup's place on the stack.
    struct PopupData {
        std::string name = {};
        std::string layoutName = {};
        engine::Ref<SceneDataBase> sceneData = {};
        /// Null while the popup is replaced or queued: restoring the entry creates one.
        engine::Ref<PopupScene> instance = {};
        bool hidden = false;
        /// The popup survives `popAllPopup` with `keepChat`, and is not restored while chat is disconnected.
        bool needsChat = false;
        TransitionFunc enterTransition = {};
        TransitionFunc exitTransition = {};

        bool destroyed() const { return !instance; }
    };

    /// What it takes to open a scene again.
    struct SceneRecord {
        std::string name;
        std::string layoutName;
        engine::Ref<SceneDataBase> sceneData;
    };

    static constexpr std::size_t kHistoryLimit = 15;
    static constexpr int kPopupZOrder = 50;
    static constexpr int kPopupTag = 1;
    static constexpr float kTouchDelay = 0.3f;
    /// The analytics names of the sources, by their number.
    static const std::array<const char*, 14> sources;

    static PushedSceneManager* singleton();

    // Popups

    /// Creates the popup registered as `name` and shows it. Null when there is no such popup or a tutorial has
    /// suppressed it.
    PopupScene* pushPopup(const std::string& name, const std::string& layoutName, engine::Ref<SceneDataBase> data = {},
                          const PopupOptions& options = {});
    /// Shows the popup now if none is open, else when the top one closes (and then answers null).
    PopupScene* queueNextPopup(const std::string& name, const std::string& layoutName,
                               engine::Ref<SceneDataBase> data = {}, const PopupOptions& options = {});
    /// Closes the top popup, now or on the next frame. Put off to the next frame, it closes the popup that was on top
    /// when it was asked for, wherever that stands by then, or nothing once that one has gone. Several calls before
    /// that frame with the same popup on top close it once.
    void popPopup(bool immediate = false);
    /// Closes the top popup, whichever it is, if one of that name is on the stack.
    bool popPopupByName(const std::string& name, bool immediate = false);
    void popAllPopup(bool keepChat = false, bool immediate = false);
    /// Creates the top popup anew, with `data` or else a clone of what it had.
    void reloadPopup(engine::Ref<SceneDataBase> data, bool animate);

    /// A popup on another layer of the main scene, outside the stack.
    PopupScene* pushPopupToLayer(const std::string& name, const std::string& layoutName,
                                 engine::Ref<SceneDataBase> data, bool animate, const std::string& layerName);
    void popPopupFromLayer(PushedSceneBase* popup, const std::string& layerName);

    /// The top popup if it is a `Popup`, else null.
    template <class Popup>
    Popup* currentPopupAs() const
    {
        return dynamic_cast<Popup*>(currentPopup.get());
    }
    bool isCurrentPopup(const std::string& name) const { return currentPopup && currentPopup->objectType == name; }

    /// Bottom first.
    const std::vector<PopupData>& getPopupStack() const { return popupStack_; }
    int getPopupCount() const { return static_cast<int>(popupStack_.size()); }
    /// The lowest popup of that name.
    PopupScene* getPopupByName(const std::string& name) const;
    /// False once the popup has been closed, though it may still be on the stage, sliding out.
    bool isOnStack(const PopupScene* popup) const;
    /// Closed and waiting to be taken off the layer, or playing its exit.
    bool isLeaving(const PopupScene* popup) const;
    /// The name of the entry under the top; empty when there is none.
    std::string getPreviousPopupName() const;
    /// Whether the entry under the top, or the only one, has been hidden.
    bool isLookModalHidden() const;
    /// The node itself, or its nearest ancestor, that is a popup.
    static PopupScene* getParentPopup(engine::Node* node);

    void setCurrentPopupEnterTransitionFunc(TransitionFunc transition);
    void setCurrentPopupExitTransitionFunc(TransitionFunc transition);
    void setPreviousPopupEnterTransitionFunc(TransitionFunc transition);
    void setPopupEnterTransitionFunc(const PushedSceneBase* popup, TransitionFunc transition);
    void setPopupExitTransitionFunc(const PushedSceneBase* popup, TransitionFunc transition);
    TransitionFunc getPopupEnterTransitionFunc(const PushedSceneBase* popup);
    TransitionFunc getCurrentPopupEnterTransitionFunc() const;
    /// Plays the top popup's enter transition, if it has one, and forgets it.
    void runCurrentPopupEnterTransitionFunc(const TransitionCallback& done);

    int getOverlayCount() const { return overlayCount; }
    void setOverlayCount(int count) { overlayCount = count; }

    // Scenes. Screens usually go through SwitchSceneManager.

    /// Creates the scene registered as `name`. It takes the screen on the next frame, and every popup closes.
    void pushScene(const std::string& name, const std::string& layoutName, engine::Ref<SceneDataBase> data = {},
                   const SceneOptions& options = {});
    /// Goes back; to the events hub when there is nothing to go back to.
    void restorePreviousScene();
    /// Removes the current scene and its popups on the next frame, then goes back.
    void popScene(const std::string& name);
    /// Forgets every screen, for a reload of the game.
    void clearAllData();
    /// Forgets the way back too, for a logout.
    void clearHistory();

    /// The current scene if it is a `Scene`, else null.
    template <class Scene>
    Scene* currentSceneAs() const
    {
        return dynamic_cast<Scene*>(currentScene.get());
    }

    /// Oldest first; the last is usually the current scene.
    const std::vector<SceneRecord>& getSceneHistory() const { return sceneHistory_; }

    // Touch. While a tutorial holds the lock, only a delayed enable that is already under way takes effect.

    void touchEnabled(bool enabled);
    void enableTouchAfterDelay(float seconds = kTouchDelay);
    bool getLockTouchEnabled() const { return lockTouchEnabled; }
    void setLockTouchEnabled(bool locked) { lockTouchEnabled = locked; }

    // Where the current screen was opened from

    /// A number that is no source is ignored.
    void setSource(eSource newSource);
    eSource getESource() const { return source; }
    /// Empty for none.
    std::string getSourceString() const;

    // For others to read.
    engine::Ref<PushedSceneBase> currentScene;
    /// Pushed in this frame and not yet on screen.
    engine::Ref<PushedSceneBase> nextScene;
    engine::Ref<PopupScene> currentPopup;
    /// What was on top before the last push, for as long as it stays on the layer.
    engine::Ref<PopupScene> previousPopup;
    std::string currentSceneName;
    std::string previousSceneName;
    /// The source to return to when the current popup goes.
    eSource savedSource = eSource::None;

    // For others to set.
    /// A tutorial drops the next push with these.
    bool skipNextPopup = false;
    bool skipNextScene = false;
    /// Runs once, after a popup has left the layer.
    std::function<void()> popupRemovedCallback;

private:
    PushedSceneManager() = default;

    PopupScene* pushPopup(PopupData entry, const PopupOptions& options);
    static engine::Ref<PopupScene> createPopup(const PopupData& entry);
    void coverPreviousPopup(const PopupOptions& options);
    void setPreviousPopup();
    void restorePreviousPopup();
    void handFocusBack();
    PopupData* findEntry(const PushedSceneBase* popup);

    void removePopup(float = 0);
    void removeAskedPopups(float);
    void removeCoveredPopup(const PopupScene* popup);
    void removeAllPopup(float = 0);
    void removePreviousScene(float);
    void queueForRemoval(PopupData entry);
    void update(float);
    void popupDataRemoveFunc(engine::Node* node, Transition);
    void popupDataDeadlistFunc(engine::Node* node, Transition);
    void takeOffLayer(engine::Ref<PopupScene> popup);
    void runPopupRemovedCallback();

    static bool initScreen(PushedSceneBase& screen, const SceneRecord& record);
    void dropPreservedScene();
    void clearPagedScenes(float);
    void retireCurrentScene();
    void removeScene(float);

    void delayedEnableTouch(float);
    void adoptPopupSource(eSource popupSource);
    void restoreSavedSource();

    std::vector<PopupData> popupStack_;
    /// Off the stack, and to leave the layer on the next frame.
    std::vector<PopupData> removalList_;
    /// Playing their exit transitions.
    std::vector<PopupData> deadList_;
    /// Covered with `removePrevious`, and to be destroyed on the next frame.
    std::vector<engine::Ref<PopupScene>> replacedPopups_;
    /// What the pops put off to the next frame were asked to close: the popups on top at each call.
    std::vector<engine::Ref<PopupScene>> popsAskedFor_;
    bool keepChatPopups = false;
    bool reloadingPopup = false;
    int overlayCount = 0;

    std::vector<SceneRecord> sceneHistory_;
    engine::Ref<PushedSceneBase> preservedScene;
    std::string preservedName;
    std::string popSceneName;
    bool restoringScene = false;

    eSource source = eSource::None;
    bool lockTouchEnabled = false;
};

inline PushedSceneManager& sceneStack()
{
    return *PushedSceneManager::singleton();
}

} // namespace velloquin
