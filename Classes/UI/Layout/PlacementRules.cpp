/*
 * Computes the box of a layout element in its parent, either as fractions of the parent or from
 * stage units. For stage units, x and width are simply scaled, while y and height go through a
 * VerticalRules object made for that one call. Its constructor climbs from the parent to decide
 * whether the element counts as being on the stage, and that decision picks the rule set. Placer's
 * window size and scale factors are read throughout, so the stage must be set first.
 */
#include "UI/Layout/PlacementRules.h"

#include "Engine/Scene/NodeKind.h"
#include "Platform/DeviceInfo.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableContainer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace velloquin {

using engine::Node;
using engine::Size;

namespace {

/// The vertical half of a box: the y of its top edge in the parent, and its height.
struct Span {
    float top;
    float height;
};

Size sizeOfParent(const Node& parent)
{
    // A parent of zero size stands for the whole window, so that fractions and flips still have
    // something to refer to.
    const Size size = parent.getContentSize();
    return size.isZero() ? Size(Placer::winWidth, Placer::winHeight) : size;
}

std::optional<PopupTraits> popupTraitsOf(const Node* node)
{
    const auto* layout = engine::nodeAs<PlacableLayout>(node);
    return layout ? layout->popupTraits() : std::nullopt;
}

bool isMainContainer(const Node& node)
{
    const auto* container = engine::nodeAs<PlacableContainer>(&node);
    return container && container->widgetName.starts_with("container");
}

bool isThreeByTwo()
{
    return Placer::AlmostEqual2sComplement(Placer::aspectRatio, 1.5f, 4);
}

/// Places one absolute element vertically.
class VerticalRules {
public:
    VerticalRules(const ElementBox& authored, const Node& node, const Node& parent)
        : node_(node), y_(authored.y), height_(authored.height), parentHeight_(sizeOfParent(parent).height),
          scaledTop_(parentHeight_ - y_ * minScale_)
    {
        const Node* grandparent = parent.getParent();
        const auto ofParent = popupTraitsOf(&parent);
        const auto ofGrandparent = popupTraitsOf(grandparent);
        const auto ofNext = popupTraitsOf(grandparent ? grandparent->getParent() : nullptr);
        // The grandparent's traits win, then those of the node above it, then the parent's own.
        popup_ = ofGrandparent.value_or(ofNext.value_or(ofParent.value_or(PopupTraits{})));
        parentIsPopup_ = ofParent.has_value();

        const auto* layout = engine::nodeAs<PlacableLayout>(&parent);
        const bool popupFillsScreen = popup_.isFullScreen || popup_.isOverlay;
        const bool parentFillsScreen = parentHeight_ >= windowHeight_ && (!layout || layout->stretchToScreen);
        // An element whose grandparent is an ordinary dialog goes by name alone, even if its
        // parent is as tall as the window.
        const bool insideDialog = ofGrandparent && !popupFillsScreen;
        onStageInPopup_ = popupFillsScreen && layout && layout->placeOnStageInPopup;
        onStage_ =
            (parentFillsScreen || popup_.isOverlay || onStageInPopup_ || isMainContainer(parent)) && !insideDialog;
    }

    Span place() const { return onStage_ ? byStageRule() : byNameRule(); }

private:
    bool isNamed(std::initializer_list<std::string_view> names) const
    {
        return std::find(names.begin(), names.end(), node_.getName()) != names.end();
    }

    /// Moves a value towards the top of the window by as much as the window is taller than the stage.
    float stretched(float value) const { return value + (windowHeight_ - value) * (scaleY_ - minScale_); }

    Span byStageRule() const
    {
        // Kind is tested before names, so a scroll view on the stage gets a list rule whatever it
        // is called.
        if (engine::nodeAs<PlacableScrollView>(&node_))
            return isThreeByTwo() ? listOnThreeByTwo() : list();
        return isMainContainer(node_) ? mainContainer() : namedOnStage();
    }

    Span list() const
    {
        const float height = height_ * scaleY_;
        // With window 1000, scaleY_ 1.25 and minScale_ 1, stretched turns 600 into 700. Where
        // scaleY_ is the smaller factor it changes nothing.
        return {scaledTop_, !popup_.isOverlay && popup_.addsScrollHeight ? stretched(height) : height};
    }

    Span listOnThreeByTwo() const
    {
        const float height = height_ * minScale_;
        if (!parentIsPopup_ || minScale_ == 1)
            return {scaledTop_, height};
        const float top = stretched(scaledTop_);
        // Adds a share of the window that the list leaves free, then takes off the gap above its
        // top: window 960, height 400, minScale_ 0.5 and top 900 give 400 + 280 - 60 = 620.
        return {top, height + (windowHeight_ - height) * minScale_ - (windowHeight_ - top)};
    }

    Span mainContainer() const
    {
        if (popup_.isOverlay) {
            const float whole = std::trunc(scaledTop_);
            // Only the part beyond the whole points is divided by the scale: scaledTop_ 600.5,
            // stretched to 700 at minScale_ 2, gives 600 + 100 / 2 = 650.
            return {whole + (stretched(scaledTop_) - whole) / minScale_, height_ * scaleY_};
        }
        return {onStageInPopup_ ? scaledTop_ : stretched(scaledTop_),
                popup_.addsScrollHeight ? windowHeight_ - y_ * minScale_ : height_ * scaleY_};
    }

    Span namedOnStage() const
    {
        if (isNamed({"bg", "bg_list", "bg_category", "stage_bg"}))
            return {scaledTop_, stretched(height_ * scaleY_)};
        if (isNamed({"related_header"}))
            return {scaledTop_, DeviceInfo::isDeviceTabletType() ? height_ * minScale_ : height_};
        // The top lies the footer's own scaled height above the parent's bottom; its authored y
        // plays no part.
        if (isNamed({"footer"}))
            return {height_ * minScale_, height_};
        if (isNamed({"avatar_left", "avatar_right", "avatar_placeholder"}))
            return {popup_.isFullScreen ? parentHeight_ - y_ * scaleY_ : scaledTop_, height_ * scaleY_};

        const float height = height_ * minScale_;
        // On a 3:2 window, elements in the lower half move down by the scale difference: height
        // 100 with scaleY_ 1.2 and minScale_ 1 sinks by 20.
        const bool sinks = isThreeByTwo() && windowHeight_ * 0.5f > scaledTop_;
        return {sinks ? scaledTop_ - height * (scaleY_ - minScale_) : scaledTop_, height};
    }

    Span byNameRule() const
    {
        // Compares the authored y, still unscaled, with the window. The named elements that test
        // this keep their authored box when they start beyond it.
        const bool startsInWindow = y_ <= windowHeight_ - 1;
        const Span asAuthored{y_, height_};
        if (isNamed({"avatar_right", "avatar_left", "btn_left", "btn_right", "flash"})) {
            const auto top = static_cast<float>(parentHeight_ - double{y_} * minScale_);
            return startsInWindow ? Span{top, height_ * scaleY_} : asAuthored;
        }
        if (isNamed({"dim"}))
            return startsInWindow ? Span{parentHeight_ - y_ * scaleY_, 2 * windowHeight_} : asAuthored;
        if (isNamed({"fix"}))
            return {parentHeight_ - y_ * scaleY_, 3 * height_};
        return {scaledTop_, height_ * minScale_};
    }

    // Members are initialised in order of declaration, and scaledTop_ is computed from minScale_
    // and parentHeight_; declared above either, it would read an unset value.
    const float windowHeight_ = Placer::winHeight;
    const float scaleY_ = Placer::scaleFacY;
    const float minScale_ = Placer::getMinScale();

    const Node& node_;
    const float y_;
    const float height_;
    const float parentHeight_;
    // The top edge measured upward from the parent's bottom: y 100 at scale 2 in a parent 800 high
    // gives 600.
    const float scaledTop_;
    PopupTraits popup_;
    bool parentIsPopup_;
    bool onStageInPopup_;
    bool onStage_;
};

} // namespace

ElementBox placeRelative(const ElementBox& authored, const Node& parent)
{
    const Size size = sizeOfParent(parent);
    const auto share = [](double whole, double fraction) { return static_cast<float>(whole * fraction); };
    // Taking y from 1 flips it to point upward: 0.25 in a parent 800 high becomes 600.
    return {share(size.width, authored.x), share(size.height, 1.0 - authored.y), share(size.width, authored.width),
            share(size.height, authored.height)};
}

ElementBox placeAbsolute(const ElementBox& authored, const Node& node, const Node& parent)
{
    const Span span = VerticalRules(authored, node, parent).place();
    return {authored.x * Placer::scaleFacX, span.top, authored.width * Placer::scaleFacX, span.height};
}

} // namespace velloquin
