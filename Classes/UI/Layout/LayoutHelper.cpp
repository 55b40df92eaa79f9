#include "UI/Layout/LayoutHelper.h"

#include "Engine/Base/Immortal.h"
#include "UI/Layout/DynamicSpacerLayout.h"
#include "UI/Widgets/Quad.h"

namespace velloquin {

namespace {

PlacableLayout* createFixedSpacer(float height, float width)
{
    PlacableLayout* spacer = PlacableLayout::createBaseSpacer(width, height);
    if (auto* quad = spacer->getChildOfType<Quad>())
        quad->setColor(engine::colors::kWhite);
    return spacer;
}

PlacableLayout* createDynamicSpacer(float height)
{
    auto* spacer = createLayout<DynamicSpacerLayout>();
    if (height != 0)
        spacer->setContentSize({spacer->getContentSize().width, height});
    return spacer;
}

} // namespace

LayoutHelper* LayoutHelper::getInstance()
{
    return &engine::immortal<LayoutHelper>();
}

PlacableLayout* LayoutHelper::addGenericSpacer(bool fixed, float height, float width) const
{
    PlacableLayout* spacer = fixed ? createFixedSpacer(height, width) : createDynamicSpacer(height);
    spacer->setVisible(false);
    return spacer;
}

} // namespace velloquin
