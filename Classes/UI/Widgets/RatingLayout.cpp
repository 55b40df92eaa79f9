/*
 * Shows a rating by switching the half and full picture of each star. parseLayout collects the
 * stars, and setStars reduces the rating to a count of halves and shares it out among them. Still
 * stars are finished at once; animated ones queue their actions in pending_, which
 * animation_update starts as their times come. Before the layout is parsed there are no stars, so
 * setting a rating then shows nothing.
 */
#include "UI/Widgets/RatingLayout.h"

#include "Engine/Actions/Actions.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

void RatingLayout::Star::setFills(std::uint8_t opacity, bool visible) const
{
    for (engine::Node* fill : {half.get(), full.get()}) {
        // A fade still running from an earlier rating would overwrite the opacity set next.
        fill->stopAllActions();
        fill->setOpacity(opacity);
        fill->setVisible(visible);
    }
}

RatingLayout::RatingLayout() : PlacableLayout("rating")
{
    sheetTextureFromPlist = true;
}

RatingLayout::~RatingLayout() = default;

RatingLayout* RatingLayout::addStill(engine::Node& holder, float rating, float scale)
{
    auto* stars = createLayout<RatingLayout>();
    stars->setAnchorPoint({0, 0});
    stars->setScale(scale);
    stars->setStars(rating);
    holder.addChild(stars);
    return stars;
}

void RatingLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    for (int number = 1; number <= kStarCount; ++number) {
        Star star{number, find(StringUtil::format("star_%d", number)), find(StringUtil::format("star_%d.half", number)),
                  find(StringUtil::format("star_%d.full", number))};
        // A star that lacks one of its three nodes is left out; the others keep their numbers and
        // so their share of the rating.
        if (!star.node || !star.half || !star.full)
            continue;
        // preparePopIn moves the node, so it works from this position each time and repeated
        // animations do not drift.
        star.home = star.node->getPosition();
        stars_.push_back(star);
    }
    setChildVisible("bg_dark", false);
}

void RatingLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

void RatingLayout::onExit()
{
    unschedule(&RatingLayout::animation_update);
    PlacableLayout::onExit();
}

void RatingLayout::setStars(float rating, bool animate, float duration)
{
    // 3.7 becomes 7 halves, as the cast below rounds down. Negative ratings count as 0 and those
    // above 5 as 5.
    const float shown = rating > 0 ? std::min<float>(rating, kStarCount) : 0;
    setStarsBase10(static_cast<int>(shown * 2), animate, duration);
}

void RatingLayout::setStarsBase10(int halfStars, bool animate, float duration)
{
    elapsed_ = 0;
    pending_.clear();
    for (const Star& star : stars_) {
        // With 7 halves, star 3 gets 3 and is full, star 4 gets 1 and is half, and star 5 gets -1
        // and is hidden.
        const int halves = halfStars - 2 * (star.number - 1);
        star.node->setVisible(halves > 0);
        // Animated fills are visible but transparent until their fade starts; still ones are
        // opaque but hidden until one is chosen below.
        star.setFills(animate ? 0 : 255, animate);
        if (halves <= 0)
            continue;
        if (animate) {
            preparePopIn(star, halves == 1, duration);
        } else {
            star.node->setScale(1);
            (halves == 1 ? star.half : star.full)->setVisible(true);
        }
    }
    if (!pending_.empty())
        schedule(&RatingLayout::animation_update);
}

void RatingLayout::preparePopIn(const Star& star, bool isHalf, float duration)
{
    using namespace engine::actions;
    const engine::Vec2 middle = star.node->getContentSize().center();
    const float scale = getScaleX();
    star.node->setAnchorPoint({0.5f, 0.5f});
    // Makes up for the anchor's move to the middle, taking home as the star's top-left corner.
    star.node->setPosition(star.home.x + middle.x, star.home.y - middle.y);
    star.node->setScale(scale + 1);

    // With a duration of 0.5, star 1 starts at 0.43 seconds and each further star 0.1 later.
    const float startTime = duration * 0.66f + star.number * 0.1f;
    const float period = duration * (isHalf ? 0.6f : 3);
    const auto fill = sequence({fadeTo(duration, 255), ease(Easing::ElasticInOut, fadeTo(duration, 255), period)});
    pending_.push_back({fill, isHalf ? star.half : star.full, startTime});

    const float step = duration * 0.4f;
    // At a layout scale of 1 the star goes from 2 to 0.75, then 1.7, and settles at 1.01.
    const auto pop =
        sequence({scaleTo(step, scale - 0.25f), scaleTo(step, scale + 0.7f), scaleTo(step, scale + 0.01f)});
    pending_.push_back({pop, star.node, startTime});
}

void RatingLayout::animation_update(float dt)
{
    elapsed_ += dt;
    // Looking at the front alone is enough, because entries are queued in star order and so by
    // rising start time. One action starts per call, so a star's pop follows its fade one update
    // later.
    if (!pending_.empty() && pending_.front().startTime <= elapsed_) {
        pending_.front().target->runAction(pending_.front().action);
        pending_.erase(pending_.begin());
    }
    if (pending_.empty())
        unschedule(&RatingLayout::animation_update);
}

void RatingLayout::resetStars()
{
    for (const Star& star : stars_) {
        // Leaves empty stars on show, whereas a rating of 0 hides the star nodes themselves.
        star.node->setVisible(true);
        star.setFills(0, false);
    }
}

void RatingLayout::showDarkerStars()
{
    setChildVisible("bg_dark", true);
    setChildVisible("bg_light", false);
}

} // namespace velloquin
