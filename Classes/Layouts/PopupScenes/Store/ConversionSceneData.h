#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <string>
#include <utility>

namespace velloquin {

/// What a shortfall popup says. An empty text leaves the popup's default.
struct ConversionTexts {
    std::string title = {};
    std::string firstTip = {};
    std::string secondTip = {};
    std::string actionLabel = {};
    std::string closeLabel = {};
    std::string iconName = {};
    std::string currencyAmount = {};
    std::string diamondAmount = {};
};

/// What the two popups that deal with a shortfall, of cash or of diamonds, are opened with.
class ConversionSceneData : public SceneDataBase, public ConversionTexts {
public:
    void setText(ConversionTexts texts) { static_cast<ConversionTexts&>(*this) = std::move(texts); }

    /// Empties the handlers; the texts stay.
    void clearData() override { buyHandler = closeHandler = secondBuyHandler = exitHandler = {}; }

    TapHandler buyHandler;
    /// Also serves the back key.
    TapHandler closeHandler;
    /// When set, it replaces `buyHandler` after the first tap.
    TapHandler secondBuyHandler;
    /// Called with no node when either popup leaves the screen.
    TapHandler exitHandler;
    /// Whom the handlers call; not owned.
    engine::Node* owner = nullptr;
};

} // namespace velloquin
