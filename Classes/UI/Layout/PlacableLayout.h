#pragma once

#include "Engine/Actions/TweenDelegate.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/NodeKind.h"
#include "TouchHandler/TouchDelegate.h"
#include "TouchHandler/TouchEventType.h"
#include "UI/TextFit.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace velloquin {

class JsonPlacer;
class PlacableButton;
class PlacableLabel;
class PlacableScrollView;
class PlacableSprite;

/// What placement and touch need to know of a popup.
struct PopupTraits {
    bool isFullScreen = false;
    bool isOverlay = false;
    bool addsScrollHeight = true;
};

enum class SwipeDirection { Left = 1, Right = 2 };

/// The base of every screen, popup, list row and bar: a layer whose widgets come from one layout file.
///
///     void ItemRowLayout::showItem(const Item& item)
///     {
///         setText("txt_title", item.name, Fit::Shrink);
///         setChildVisible("badge_new", item.isNew);
///         onTap("btn_like", &ItemRowLayout::activateLike);
///     }
///
/// Widgets are addressed by name or dotted path. Every helper skips a widget that is absent or of another kind, and
/// tells the engine's diagnostics, so a screen needs no null checks of its own.
///
/// Leaving the scene tears a layout down for good, unless it is marked as cached, kept alive or not exiting.
class PlacableLayout : public engine::Layer, public engine::TweenDelegate, public TouchDelegate {
public:
    PlacableLayout();
    /// Only names the file; parseLayout() reads it.
    explicit PlacableLayout(std::string name);
    ~PlacableLayout() override;

    // Creation. What is returned is autoreleased.

    /// A plain layout built from that file, or one reused from the layout cache.
    static PlacableLayout* createAndParseLayout(const std::string& name);
    static PlacableLayout* createBaseSpacer(float width, float height);
    static PlacableLayout* createBaseTitle(const std::string& text);
    static PlacableLayout* createBaseTxt(const std::string& text);
    /// The engine's grey keeps the icon's colour from the file.
    static PlacableLayout* createBaseBullet(const std::string& icon, const std::string& message,
                                            engine::Color4 iconColor = engine::colors::kGrey);
    static PlacableLayout* createBaseButton1(const std::string& label, const TapHandler& handler);
    static PlacableLayout* createBaseButtonCustomHouse() { return nullptr; }

    /// Builds the widgets of `layoutName`, from its phone variant on a phone. A missing file leaves the layout empty.
    virtual void parseLayout();
    /// Parses unless the layout already has children.
    void parseIfEmpty();
    /// This layout, parsed if it was not, and taking touches if it stands on the game layer.
    PlacableLayout* getLayer();

    /// The text of the packaged file `name` + ".json", or of the file at that path; empty when there is none.
    static std::string getJSONdata(const std::string& name, bool isPath = false);
    /// The name with this device's sprite-sheet suffix.
    static std::string appendAssetType(const std::string& name);
    void loadSpriteSheet(const std::string& file);
    /// Keeps the sprite sheet of another layout loaded for as long as this one has its own: a screen that will build
    /// such rows once its data arrives has their pictures decoded while it waits.
    void holdSpriteSheetOf(const std::string& otherLayout);

    // Finding widgets.

    template <class Widget = engine::Node>
    Widget* find(std::string_view path) const
    {
        Widget* widget = findOptional<Widget>(path);
        if (!widget)
            reportMissingWidget(path);
        return widget;
    }
    /// For a widget that some layouts are meant to lack: its absence is not reported.
    template <class Widget = engine::Node>
    Widget* findOptional(std::string_view path) const
    {
        if constexpr (std::is_base_of_v<engine::Node, Widget>)
            return engine::nodeAs<Widget>(lookUp(path));
        else
            return dynamic_cast<Widget*>(lookUp(path));
    }
    bool hasPlacedElement(std::string_view path) const { return lookUp(path) != nullptr; }
    PlacableLabel* findLabel(std::string_view path) const;
    PlacableButton* findButton(std::string_view path) const;
    /// Null before parsing and after teardown.
    JsonPlacer* getPlacer() const { return placer_.get(); }

    /// The first direct child of that class.
    template <class Widget>
    Widget* getChildOfType() const
    {
        return getChildOfType<Widget>(this);
    }
    template <class Widget>
    static Widget* getChildOfType(const engine::Node* parent)
    {
        if (!parent)
            return nullptr;
        for (engine::Node* child : parent->getChildren()) {
            Widget* widget = nullptr;
            if constexpr (std::is_base_of_v<engine::Node, Widget>)
                widget = engine::nodeAs<Widget>(child);
            else
                widget = dynamic_cast<Widget*>(child);
            if (widget)
                return widget;
        }
        return nullptr;
    }
    /// Visits `node`, then everything below it, depth first.
    static void runForEachChild(engine::Node* node, const std::function<void(engine::Node*)>& visit);

    /// The list named "content", or null.
    virtual PlacableScrollView* getScrollView();
    /// Replaces the layout's list by `view`, which becomes a child.
    void setScrollView(PlacableScrollView* view);

    // Texts. Each of these serves a label or a button, and returns how much it grew.

    float setText(std::string_view path, const std::string& text, Fit fit = Fit::None, TextFlags flags = {});
    float setText(std::string_view path, std::int64_t number, Fit fit = Fit::None, TextFlags flags = {});
    float setLocalizedText(std::string_view path, const std::string& key, Fit fit = Fit::None, TextFlags flags = {});
    /// Shows the icon font's glyph of that name.
    float setGlyph(std::string_view path, std::string_view iconName, Fit fit = Fit::None);
    std::string getText(std::string_view path) const;
    void setTextColor(std::string_view path, engine::Color4 color);

    // Showing and enabling. A widget that is only hidden still takes taps: see setVisibleAndEnabled.

    /// Also finds a direct child that was added in code under that widget name.
    void setChildVisible(std::string_view path, bool visible);
    /// Serves a button, which also changes its look, or any other widget that takes touches.
    void setChildEnabled(std::string_view path, bool enabled);
    void setVisibleAndEnabled(std::string_view path, bool on);
    void setChildToggled(std::string_view path, bool toggled);
    /// The widget's content size; zero when it is absent.
    engine::Size getChildSize(std::string_view path) const;

    // Taps. A method or lambda may take the tapped node or nothing. Binding a method twice binds it once.

    /// Adds a tap handler to a button, picture or quad, and returns that widget.
    PlacableSprite* onTap(std::string_view path, const TapHandler& handler);
    template <class Self, class Method>
    requires std::is_function_v<Method> PlacableSprite* onTap(std::string_view path, Method Self::*method)
    {
        return onTap(path, TapHandler(static_cast<Self*>(this), method));
    }
    /// The same, for a widget that keeps its touches from whatever lies beneath it.
    PlacableSprite* onSwallowedTap(std::string_view path, const TapHandler& handler);
    template <class Self, class Method>
    requires std::is_function_v<Method> PlacableSprite* onSwallowedTap(std::string_view path, Method Self::*method)
    {
        return onSwallowedTap(path, TapHandler(static_cast<Self*>(this), method));
    }
    void removeTapHandlers(std::string_view path);
    void setChildSwallowsTouches(std::string_view path, bool swallow);

    /// A holder of the handler that lives as long as this layout; others keep a weak pointer to it.
    std::shared_ptr<TapHandler> createSharedPtr(const TapHandler& handler);
    /// A tap handler that closes the top popup.
    void okConfirmed(engine::Node* sender = nullptr);

    // Touches on the layout as a whole.

    bool isTouchEnabled() const { return getIsTouchEnabled(); }
    void setTouchEnabled(bool enabled) { setIsTouchEnabled(enabled); }
    void setTouchBeginCallbk(FastDelegate1<engine::Touch*> callback) { touchBeginCallback_ = std::move(callback); }
    /// Called with the horizontal drag since the start and since the last move; both are positive to the left.
    void setTouchMovedCallbk(FastDelegate2<float, float> callback) { touchMovedCallback_ = std::move(callback); }
    void setTouchEndCallbk(FastDelegate1<float> callback) { touchEndCallback_ = std::move(callback); }
    /// Called, in place of the end callback, with the distance and direction of a quick horizontal flick.
    void setSwipeCallbk(FastDelegate2<float, SwipeDirection> callback) { swipeCallback_ = std::move(callback); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    bool touchApplies(engine::Touch*) override { return true; }

    // Life.

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    /// Drops the layout's pending server callbacks and work orders.
    void killCallbacks();
    /// Drops what this layout and the layouts below it still wait for, their server callbacks, work orders and
    /// scheduled calls, as their leaving the scene would: for a screen that has gone but is still on the stage a
    /// while. A layout that leaving leaves alone keeps its own, and its rows theirs.
    virtual void endPendingWork();
    /// Keeps the layout alive until the start of the next frame.
    void addDelayedRelease();
    static void deferredRemoveFromParent(PlacableLayout* layout);
    /// On leaving the scene the layout goes to PlacableLayoutCache, whole, instead of being torn down.
    void setShouldCacheLayout(bool cache) { shouldCacheLayout = cache; }

    // Sizes.

    /// Floors the size. The widgets hang from the top, so they move with a change of height.
    void setContentSize(engine::Size size) override;
    static engine::Size calculateContentSize(engine::Node* node, engine::Size& size);
    static engine::Size getLayoutContentSize(engine::Node* node);
    virtual void onTextLabelExpandedOutOfBoundsHeight(PlacableLabel* label, float growth);
    virtual void onTextLabelExpandedOutOfBoundsWidth(PlacableLabel* label, float growth);

    // Effects.

    /// Understands "positionX", "positionY" and "opacity".
    void updateTweenAction(float value, const std::string& key) override;
    /// Slides the layout to the x of `from` (its own when null) plus `offset`. Ignored while a slide runs.
    virtual void setupSlideEffect(float offset, FastDelegate0 done, engine::Node* from, float duration);
    void slideEffectFinished();

    /// Tells the server of the player's first visit to a screen (one bit of the user's visited screens), and
    /// answers whether this is it.
    bool checkForTourPopup(int screen, bool force = false);
    void showTourPopup(int /*screen*/, bool /*force*/ = false) {}

    // Hooks for subclasses.

    /// Popups answer with their traits.
    virtual std::optional<PopupTraits> popupTraits() const { return std::nullopt; }
    /// A tab scene that owns a drag does not keep lists from following it.
    virtual bool isTabScene() const { return false; }

    virtual std::string getObjectType() const { return {}; }
    virtual std::int64_t getObjectTypeId() const { return 0; }
    virtual std::string getObjectDataType() const { return {}; }
    virtual std::int64_t getObjectDataId() const { return 0; }
    virtual int getSceneID() const { return 1; }
    virtual PlacableLayout* getNextScene() { return nullptr; }
    virtual PlacableLayout* getPrevScene() { return nullptr; }
    virtual bool buttonActionHandler(engine::Node*, const std::string&, bool, engine::Touch*) { return false; }
    virtual void touchMoved(engine::Touch*) {}
    virtual void reloadScene() {}
    virtual void moveNext() {}
    virtual void movePrivious() {}
    virtual void settingsOpened() {}
    virtual void settingsClosed() {}
    virtual void sectionHeaderHooked() {}
    virtual void sectionHeaderUnhooked() {}
    virtual int scrollToValue(std::int64_t) { return 0; }

    virtual bool getisAnimating() const { return isAnimating_; }
    virtual void setisAnimating(bool animating) { isAnimating_ = animating; }
    /// While false, leaving the scene does nothing to the layout.
    virtual bool getisExiting() const { return isExiting_; }
    virtual void setisExiting(bool exiting) { isExiting_ = exiting; }
    virtual int getsavedHistoryCount() const { return savedHistoryCount_; }
    virtual void setsavedHistoryCount(int count) { savedHistoryCount_ = count; }

    /// The file's name without "phone_" and ".json".
    std::string layoutName;
    std::string sheetName;
    bool sheetTextureFromPlist = false;
    /// Leaving the scene does nothing to the layout: for rows that move between parents.
    bool keepAliveOnExit = false;
    /// Cleared before parsing, it makes the layout's pictures and texts grey.
    bool skipGreyProgram = true;
    bool fadeInOnEnter = true;
    bool stretchToScreen = true;
    bool placeOnStageInPopup = false;
    bool shouldCacheLayout = false;
    /// The height of the drop shadow "sdw", by which the next row of a list slides under this one.
    float shadowHeight = 0;
    engine::Size layoutExtent;
    bool slideRunning = false;

    /// How many layouts use each loaded sprite sheet.
    static std::map<std::string, int>& storedSpriteSheets();
    static inline int instanceCount = 0;

protected:
    bool touching = false;
    bool touchMovedSinceBegin = false;
    engine::Vec2 touchStart;
    engine::Vec2 touchLast;
    std::int64_t touchStartTime = 0;

private:
    engine::Node* lookUp(std::string_view path) const;
    void reportMissingWidget(std::string_view path) const;
    void tearDown();
    void releaseSpriteSheet();
    void countSpriteSheet(const std::string& sheet, bool textureFromPlist);
    bool isSwipe(engine::Vec2 end) const;
    void screenVisitedCB() {}

    std::unique_ptr<JsonPlacer> placer_;
    engine::Ref<PlacableScrollView> scrollView_;
    /// The sheets whose use counts include this layout.
    std::vector<std::string> countedSheets_;
    bool isAnimating_ = false;
    bool isExiting_ = true;
    int savedHistoryCount_ = 0;

    FastDelegate1<engine::Touch*> touchBeginCallback_;
    FastDelegate2<float, float> touchMovedCallback_;
    FastDelegate1<float> touchEndCallback_;
    FastDelegate2<float, SwipeDirection> swipeCallback_;
    FastDelegate0 slideDone_;
    std::vector<std::shared_ptr<TapHandler>> sharedHandlers_;
};

/// Constructs, parses and autoreleases a row or part: `list->addData(createLayout<ItemRowLayout>(itemId))`.
template <class Layout, class... Args>
Layout* createLayout(Args&&... args)
{
    auto* layout = engine::create<Layout>(std::forward<Args>(args)...);
    if (layout)
        layout->parseIfEmpty();
    return layout;
}

} // namespace velloquin
