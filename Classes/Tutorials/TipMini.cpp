/*
 * Decides per player whether a small hint is due, then builds, places, ranks and clears the hint
 * bubbles. Two integer preferences for each key and user, one for due and one for seen, carry that
 * decision between calls. The registry holds a reference to a created tip until its key is cleared
 * or reused. A tip needs its tag and priority before addToLayout, because that call ranks it
 * against the other attached tips of the same tag. A tap on the bubble is passed on to the button
 * given there.
 */
#include "Tutorials/TipMini.h"

#include "Data/Models/Game/FeatureTogglesDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Tutorials/TutorialHost.h"
#include "UI/Layout/Placer.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableSprite.h"
#include "UI/Widgets/Quad.h"

#include <cstdio>

namespace velloquin {
namespace {

constexpr int kModernInterface = 3;
constexpr Feature kMatchMeFeature = Feature::EnableMatchMeUser;
/// A number that names no feature; the hints count it as on.
constexpr int kAlwaysOnFeature = 35;

bool isModernInterface()
{
    return TutorialHost::current().userInterfaceVersion() == kModernInterface;
}

} // namespace

std::map<std::string, engine::Ref<TipMini>>& TipMini::registry()
{
    static std::map<std::string, engine::Ref<TipMini>> tips;
    return tips;
}

const std::map<std::string, engine::Ref<TipMini>>& TipMini::getTips()
{
    return registry();
}

std::string TipMini::preferenceKey(const char* format, const std::string& key)
{
    // The format must take a string and then an unsigned long, in that order; the cast makes the
    // user id fit %lu.
    const auto userId = static_cast<unsigned long>(TutorialHost::current().userId());
    // A first run without a buffer only measures. Key "nav" and user 42 in "has_seen_%s_%lu" give
    // "has_seen_nav_42", so the length is 15. The second run may write 16 characters, the last
    // being the terminator that the string already has room for.
    const int length = std::snprintf(nullptr, 0, format, key.c_str(), userId);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, key.c_str(), userId);
    return text;
}

// Only kMatchMeFeature can get true from here. For another feature the call at most primes the two
// preferences, which getShouldSeeTipMini and getHasSeenTipMini read.
bool TipMini::shouldSeeTipMini(const std::string& key, Feature feature, int subType)
{
    if (!isModernInterface())
        return false;
    const TutorialHost& host = TutorialHost::current();
    bool featureOn = false;
    {
        const ModelsCacheReadLock lock;
        const auto user = readModel<UserDataObject>(host.userId());
        const auto toggles = readModel<FeatureTogglesDataObject>();
        // Leaves before a preference is written, so nothing is primed until the models and the HUD
        // are there.
        if (!user || !toggles || !host.rootNode(TutorialHost::Root::Hud))
            return false;
        featureOn = static_cast<int>(feature) == kAlwaysOnFeature || toggles->isFeatureAvailable(feature);
    }
    if (!featureOn)
        return false;

    const std::string shouldKey = preferenceKey("should_see_%s_%lu", key);
    const std::string seenKey = preferenceKey("has_seen_%s_%lu", key);
    const int should = getPrefsInt(shouldKey);
    const int seen = getPrefsInt(seenKey);
    if (feature == kMatchMeFeature) {
        // Without a tracker the feature counts as free.
        bool stillLocked = false;
        if (const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(host.userId()))
            stillLocked =
                subType == kLeaderboard ? tracker->lockedFeatures.leaderboard : tracker->lockedFeatures.clanJoin;
        // Nothing is primed on this path: a player with both values at kNeverSet gets false, so
        // the hint depends on an earlier priming.
        if (!stillLocked)
            return should == kYes && seen == kNo;
    }
    // Primed while the feature is still held back, so that the hint shows once it is free.
    if (should < kNo) {
        // Reached only with a value below kNo, such as kNeverSet, so later calls do not wipe a
        // seen mark. The pair becomes 2 and 1, which is what the test for a free feature accepts.
        setPrefsInt(shouldKey, kYes);
        setPrefsInt(seenKey, kNo);
    }
    return false;
}

bool TipMini::getShouldSeeTipMini(const std::string& key)
{
    return isModernInterface() && getPrefsInt(preferenceKey("should_see_%s_%lu", key)) == kYes;
}

// False also covers a preference that was never set and an interface that shows no hints, so it
// does not mean that the hint is due.
bool TipMini::getHasSeenTipMini(const std::string& key)
{
    return isModernInterface() && getPrefsInt(preferenceKey("has_seen_%s_%lu", key)) == kYes;
}

void TipMini::setHasSeenTipMini(const std::string& key, bool seen)
{
    if (!isModernInterface() || !TutorialHost::current().rootNode(TutorialHost::Root::Hud))
        return;
    setPrefsInt(preferenceKey("has_seen_%s_%lu", key), seen ? kYes : kNo);
}

TipMini* TipMini::create(const std::string& key)
{
    auto* tip = engine::create<TipMini>();
    if (!tip)
        return nullptr;
    // This reference keeps the tip alive for the caller, who gets a plain pointer.
    registry()[key] = tip;
    tip->layoutName = std::string(kLayoutName);
    tip->parseLayout();
    return tip;
}

void TipMini::parseLayout()
{
    PlacableLayout::parseLayout();
    const engine::Size size = getContentSize();
    // Only the width is corrected: at a scale of 0.8 a width of 200 becomes 250.
    setContentSize({size.width / Placer::getMinScaleIfBroadDevice(), size.height});
}

void TipMini::configureLayout(const std::string& text, int arrowLocation)
{
    engine::Node* label = findOptional("txt");
    engine::Node* bg = findOptional("bg");
    engine::Node* arrow = findOptional("arw");
    if (!label || !bg || !arrow)
        return;
    widthChange_ = setText("txt", LocalizationManager::mgr.getString(text), Fit::GrowWidth);
    // Read after the text is set. A change of -30 turns a width of 200 into 170, while +30 leaves
    // the 200 as reported. The result sizes the background, not the tip itself.
    size_ = getContentSize();
    if (widthChange_ < 0)
        size_.width += widthChange_;
    if (auto* quad = dynamic_cast<Quad*>(bg))
        quad->setSize(size_);
    else
        bg->setContentSize(size_);
    const float arrowWidth = arrow->getContentSize().width;
    // This case sets a fixed place: an arrow 20 wide goes to x 13. The centred case shifts the
    // arrow from where it stands, so configuring the same tip twice may move it twice.
    if (arrowLocation == kArrowLeftOverTarget)
        arrow->setPositionX(3 + arrowWidth / 2);
    else if (arrowLocation == kArrowCentredOverTarget)
        arrow->setPositionX(arrow->getPositionX() + arrowWidth / 2 + widthChange_ / 2);
}

void TipMini::addToLayout(engine::Node* node, const std::string& text, int arrowLocation, engine::Vec2 /*offset*/,
                          PlacableButton* forwardButton)
{
    configureLayout(text, arrowLocation);
    // The search starts at the node itself, so a node that is a layout hosts its own hint. A null
    // node finds no layout and leaves at the check below, before it is used.
    auto* layout = node ? dynamic_cast<PlacableLayout*>(node) : nullptr;
    for (engine::Node* up = node; up && !layout; up = up->getParent())
        layout = dynamic_cast<PlacableLayout*>(up);
    engine::Node* arrow = findOptional("arw");
    if (!layout || !arrow)
        return;

    // The node may be nested several levels below the layout, so its corner goes through world
    // coordinates rather than using its own position.
    const engine::Rect bounds = node->getWorldBoundingBox();
    engine::Vec2 position = layout->convertToNodeSpace(bounds.origin);
    const engine::Size target = node->getContentSize();
    // With a target at x 300 and 100 wide, an arrow 20 wide gives x 340, and a centred tip 160
    // wide gives 270. Other arrow values keep the target's corner.
    if (arrowLocation == kArrowLeftOverTarget)
        position.x += target.width / 2 - arrow->getContentSize().width / 2;
    else if (arrowLocation == kArrowCentredOverTarget)
        position.x += (target.width - getContentSize().width) / 2;
    // Above the node wherever it stands in the layout: the height is counted from the node's own foot, where the
    // hint's rule counts it from the layout's. The two agree on the bottom bar, whose buttons stand at its foot; a
    // node higher up would otherwise have its hint drawn across it.
    if (arrowLocation == kArrowLeftOverTarget || arrowLocation == kArrowCentredOverTarget)
        position.y += target.height + arrow->getContentSize().height / 2;
    setPosition(position);

    if (forwardButton) {
        if (auto* bg = findOptional<PlacableSprite>("bg")) {
            bg->setEnabled(true);
            bg->setSwallowTouches(true);
            bg->setActivateHandler({this, &TipMini::tapHandler});
        }
        forwardButton_ = forwardButton;
    }
    // The tip must have its parent before the ranking, which skips tips without one.
    layout->addChild(this, kZOrder);
    enforcePriority(tag_);
}

// The tip becomes a child of the node, so it is placed in the node's own space, starting from the
// tip's present position. No ranking by tag takes place, and no button is set to receive taps.
void TipMini::addToNode(engine::Node* node, const std::string& text, int arrowLocation, engine::Vec2 /*offset*/)
{
    if (!node)
        return;
    configureLayout(text, arrowLocation);
    engine::Vec2 position = getPosition();
    if (arrowLocation == kArrowLeftOverTarget)
        position.x += getContentSize().width;
    else if (arrowLocation == kArrowCentredOverTarget)
        position.x += (node->getContentSize().width - getContentSize().width) / 2;
    if (arrowLocation == kArrowLeftOverTarget || arrowLocation == kArrowCentredOverTarget)
        position.y += node->getContentSize().height;
    setPosition(position);
    node->addChild(this);
}

void TipMini::tapHandler(engine::Node* /*node*/)
{
    // The local reference keeps the button alive through the tap, even if its handler clears this
    // tip.
    if (const engine::Ref<PlacableButton> button = forwardButton_)
        button->triggerTap();
}

void TipMini::enforcePriority(const std::string& tag)
{
    // An empty tag means no group, so such tips are never hidden by one another.
    if (tag.empty())
        return;
    TipMini* winner = nullptr;
    for (const auto& [key, tip] : registry()) {
        // A tie goes to the first key in map order: "a" beats "b" when both have priority 5.
        // Losers are only hidden, so they can return when the winner is cleared.
        if (tip->getParent() && tip->tag_ == tag && (!winner || tip->priority_ > winner->priority_))
            winner = tip.get();
    }
    for (const auto& [key, tip] : registry()) {
        if (tip->getParent() && tip->tag_ == tag)
            tip->setVisible(tip.get() == winner);
    }
}

// Takes the registry key, not the group tag. The tag is copied only from an attached tip;
// otherwise it stays empty and the ranking at the end does nothing.
void TipMini::clearTipByTag(const std::string& key)
{
    auto& tips = registry();
    const auto found = tips.find(key);
    if (found == tips.end())
        return;
    // Keeps the tip alive while its parent and the registry let go of it.
    const engine::Ref<TipMini> tip = found->second;
    std::string tag;
    if (tip->getParent()) {
        tip->forwardButton_.reset();
        tag = tip->tag_;
        tip->removeFromParent();
    }
    tips.erase(found);
    // Runs after the erase, so the cleared tip cannot win and the next highest of its group
    // appears.
    enforcePriority(tag);
}

void TipMini::clearAllTips()
{
    auto& tips = registry();
    // No ranking is needed, since no registered tip remains. Dropping the button stops a tip that
    // is still held elsewhere from forwarding taps.
    for (const auto& [key, tip] : tips) {
        tip->removeFromParent();
        tip->forwardButton_.reset();
    }
    tips.clear();
}

} // namespace velloquin
