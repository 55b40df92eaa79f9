#pragma once

#include "Engine/Base/Ref.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

class DynamicButton;
class GameJSONValue;
class SpinningWheelLayout;

/// A clan mate's request for style advice in the clan chat: the event, who asks, the first look, how much advice has
/// come, and the button that opens the thread.
class ChatAdviceShareLayout : public PlacableLayout {
public:
    /// How many times a card asks for a request that the replies keep leaving out of the cache.
    static constexpr int kMaxAdviceFetches = 5;

    ChatAdviceShareLayout(const std::string& layoutName, long adviceId, std::string& askerName);

    std::string getObjectType() const override { return "ChatAdviceShareLayout"; }
    void parseLayout() override;
    void onEnter() override;
    void onExit() override;

    void initializeLayout();
    /// Writes the count of advice anew, as an answer to the request has come.
    void refreshLayout();
    void checkForAction(float dt = 0);
    void getAdviceCB(const GameJSONValue& data, bool success, bool handled);
    void activateModalAdvicePopup(engine::Node* sender = nullptr);
    void imageLoaded(DynamicButton* button);

    std::int32_t getAdviceId() const { return adviceId; }
    bool isBuilt() const { return cardLayout != nullptr; }

private:
    void showAdviceCount(PlacableLayout& card, int count);
    void removeLoadingImage();

    std::int32_t adviceId;
    std::string askerName;
    engine::Ref<PlacableLayout> cardLayout;
    engine::Ref<SpinningWheelLayout> loadingImage;
    int fetchAttempts = 0;
};

} // namespace velloquin
