#pragma once

#include "Layouts/Framework/LinkRecord.h"
#include "Layouts/Framework/SceneDataBase.h"
#include "UI/Layout/PlacableLayout.h"

#include <string>
#include <vector>

namespace velloquin {

class PlacableLabel;

/// A banner row of a list: a text and an arrow. A tap shows the next of its tips, follows its in-game link, opens its
/// web page or pushes its popup, whichever its creator gave it first.
class AlertLayout : public PlacableLayout {
public:
    enum class alertTextType { SingleLine = 0, MultiLine = 1 };

    /// "alert" for a one-line banner, "alert_multi" for the news banner whose text grows.
    AlertLayout(std::string text, std::string layout, alertTextType type);

    /// The popup that a tap pushes when no other target is set; the banner keeps the data until it goes.
    void setLink(std::string popupClassName, std::string popupLayoutName, engine::Ref<SceneDataBase> data = {});
    /// For a banner that has no target: its arrow is blanked and takes no touches.
    void disableBtn();
    void goToThing(engine::Node* sender = nullptr);

    void onEnter() override;
    void parseLayout() override;
    std::string getObjectType() const override { return "AlertLayout"; }
    void onTextLabelExpandedOutOfBoundsHeight(PlacableLabel* label, float growth) override;

    // Written directly by the creator.
    std::string webURL;
    LinkRecord link;
    std::vector<std::string> tipTexts;
    /// The tip shown; -1 when the texts do not cycle.
    int tipIndex = -1;

private:
    void followLink();
    void pushPopup();

    std::string text_;
    std::string popupClassName_;
    std::string popupLayoutName_;
    engine::Ref<SceneDataBase> popupData_;
    alertTextType textType_;
    bool multi_;
};

/// The pixel pairs that announce a tap on an in-game link: the kind of tap, then what the link names. Empty values
/// are left out; "GoToId" keeps only its digits, and "Web" goes as "name", percent-encoded.
std::vector<std::pair<std::string, std::string>> newsLinkPixelPairs(const LinkRecord& link);

} // namespace velloquin
