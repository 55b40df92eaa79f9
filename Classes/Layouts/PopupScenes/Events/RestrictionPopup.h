#pragma once

#include "Layouts/Framework/PopupScene.h"

#include <string>

namespace velloquin {

class GameJSONValue;
class RestrictionSceneData;

/// A look's check against an event's requirements, made by the server: each requirement ticked or not, the look's
/// bonuses, the event's picture, and a confirm button that waits while a requirement is unmet. It is opened by name
/// with a RestrictionSceneData and a layout of the opener's choice, usually "restriction".
class RestrictionPopup : public PopupScene {
public:
    RestrictionPopup();

    void onEnter() override;

    void addTitle(const std::string& text);
    void addItem(const std::string& text, bool withMeter, const std::string& value, float fraction);
    void addRequirement(const std::string& text, bool met, int id);
    void getCreateOutfitData(const GameJSONValue& reply, bool success, bool handled);
    /// Closes every popup.
    void activateBtnClose(engine::Node* sender = nullptr);
    /// Opens the shop for the event.
    void shopLeveltwo(engine::Node* sender = nullptr);

protected:
    void onBackKey(engine::Event* event) override;

private:
    RestrictionSceneData* data() const;

    void showJudging(const std::string& judging);
    void addBonusRows(const std::string& seasonLabel, std::int32_t year);
    void setUpButtons();
    void showEventImage(const std::string& queue, const std::string& url, int version);
};

} // namespace velloquin
