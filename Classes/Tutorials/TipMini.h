#pragma once

#include "Data/Models/Game/Feature.h"
#include "Engine/Base/Ref.h"
#include "UI/Layout/PlacableLayout.h"

#include <map>
#include <string>

namespace velloquin {

class PlacableButton;

/// The small "new" hints of the bottom bar: a bubble with an arrow that points at a button, and taps it when tapped.
/// The static functions decide per player whether a hint is due, remember whether it has been seen, keep the shown
/// hints by key and let only the highest priority of a group show. Main thread only.
class TipMini : public PlacableLayout {
public:
    enum TipArrowLocation : int {
        /// The arrow at the tip's left end, over the middle of the target.
        kArrowLeftOverTarget = 6,
        /// The tip and its arrow centred over the target.
        kArrowCentredOverTarget = 7,
    };
    /// Which flag of the tutorial tracker holds the hint back.
    enum SubType : int { kClanJoin = 0, kLeaderboard = 1 };

    static constexpr std::string_view kLayoutName = "tip_mini";
    static constexpr int kZOrder = 999999;
    /// The values of the two preferences.
    enum PreferenceValue : int { kNeverSet = 0, kNo = 1, kYes = 2 };

    /// Whether the hint is due now; primes it for later while the tracker still holds its feature back.
    static bool shouldSeeTipMini(const std::string& key, Feature feature, int subType);
    static bool getShouldSeeTipMini(const std::string& key);
    static bool getHasSeenTipMini(const std::string& key);
    static void setHasSeenTipMini(const std::string& key, bool seen);

    /// Registered under the key, in place of any tip there. Null when it cannot be made.
    static TipMini* create(const std::string& key);
    static void clearTipByTag(const std::string& key);
    static void clearAllTips();
    static void enforcePriority(const std::string& tag);
    /// Registered tips, by key.
    static const std::map<std::string, engine::Ref<TipMini>>& getTips();

    /// Places the tip over `node` in the nearest layout that holds it. The offset is not used.
    void addToLayout(engine::Node* node, const std::string& text, int arrowLocation, engine::Vec2 offset,
                     PlacableButton* forwardButton);
    /// Adds the tip to `node` itself, above it. The offset is not used.
    void addToNode(engine::Node* node, const std::string& text, int arrowLocation, engine::Vec2 offset);
    /// Sets the text, a text key or a text, and sizes the bubble to it.
    void configureLayout(const std::string& text, int arrowLocation);
    void tapHandler(engine::Node* node);

    void parseLayout() override;

    const std::string& getTipTag() const { return tag_; }
    void setTipTag(std::string tag) { tag_ = std::move(tag); }
    int getPriority() const { return priority_; }
    void setPriority(int priority) { priority_ = priority; }
    PlacableButton* getForwardButton() const { return forwardButton_.get(); }

private:
    static std::map<std::string, engine::Ref<TipMini>>& registry();
    static std::string preferenceKey(const char* format, const std::string& key);

    std::string tag_;
    int priority_ = 0;
    float widthChange_ = 0;
    engine::Size size_;
    engine::Ref<PlacableButton> forwardButton_;
};

} // namespace velloquin
