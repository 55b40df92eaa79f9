#include "Layouts/Feed/AlertLayout.h"

#include "Layouts/Framework/PushedSceneManager.h"

#include <utility>

namespace velloquin {

AlertLayout::AlertLayout(std::string text, std::string layout, alertTextType)
    : PlacableLayout(std::move(layout)), text_(std::move(text))
{}

void AlertLayout::setLink(std::string popupName, std::string popupLayout, engine::Ref<SceneDataBase> data)
{
    popupName_ = std::move(popupName);
    popupLayout_ = std::move(popupLayout);
    popupData_ = std::move(data);
}

void AlertLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    setText("txt", text_, Fit::Shrink);
    if (!popupName_.empty())
        onTap("btn", &AlertLayout::openLink);
}

void AlertLayout::openLink()
{
    sceneStack().pushPopup(popupName_, popupLayout_, popupData_, kReplacePrevious);
}

} // namespace velloquin
