#pragma once

#include "Engine/Render/Image.h"
#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// A tip of several parts: an event's title and message, a heading with its line, three timed steps with their
/// lines, a picture and one button. Texts from JSON are keys, localized when read; texts set in code are shown as
/// given.
class TipPopupData : public Cloneable<TipPopupData> {
public:
    void parseJson(const GameJSONValue& json) override;

    void setText(std::string message) { textMessage1 = std::move(message); }
    void setText2(std::string heading, std::string first, std::string firstMessage, std::string second,
                  std::string secondMessage);
    void setText3(std::string heading, std::string first, std::string firstMessage, std::string second,
                  std::string secondMessage, std::string third, std::string thirdMessage);
    void setEventText(std::string title, std::string message)
    {
        eventTextTitle = std::move(title);
        eventTextMessage = std::move(message);
    }
    void setButtonLabels(std::string label) { button1Text = std::move(label); }

    std::string title1;
    std::string title2;
    std::string title3;
    std::string title4;
    std::string eventTextTitle;
    std::string eventTextMessage;
    std::string textMessage1;
    std::string textMessage2;
    std::string textMessage3;
    std::string textMessage4;
    /// The event's title in capitals.
    bool toUpperCase = false;
    /// Carried for the flow; the popup does not read it.
    std::int32_t eventId = -1;
    /// The button does not close the popup.
    bool manualClose = false;
    /// Carried; the popup does not read it.
    bool hasClickQuad = false;
    /// The version of the downloaded picture; without one it is taken as it stands on the server.
    int version = -1;
    /// A picture to download; else `image` is shown.
    std::string imageFilePath;
    engine::Ref<engine::Image> image;
    std::string button1Text;
    TapHandler buttonDelegate;
};

} // namespace velloquin
