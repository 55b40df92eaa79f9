#pragma once

#include "Layouts/Framework/SceneDataBase.h"
#include "UI/Layout/PlacableLayout.h"

#include <string>

namespace velloquin {

/// A row with a piece of news, which may open a popup.
// TODO: not built yet, but for the single line with a link.
class AlertLayout : public PlacableLayout {
public:
    enum class alertTextType { SingleLine = 0, MultiLine = 1 };

    AlertLayout(std::string text, std::string layout, alertTextType type);

    void setLink(std::string popupName, std::string popupLayout, engine::Ref<SceneDataBase> data = {});

    void onEnter() override;
    std::string getObjectType() const override { return "AlertLayout"; }

private:
    void openLink();

    std::string text_;
    std::string popupName_;
    std::string popupLayout_;
    engine::Ref<SceneDataBase> popupData_;
};

} // namespace velloquin
