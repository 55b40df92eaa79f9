#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"
#include "Layouts/PopupScenes/Store/ConversionSceneData.h"

#include <array>
#include <string>

namespace velloquin {

/// What the first-purchase offer lists: its texts, the five button rows and the shortfall popup that the normal
/// flow would have shown.
class FirstIAPPopupSceneData : public GenericPopupSceneData {
public:
    static constexpr int kRows = 5;

    ~FirstIAPPopupSceneData() override;

    /// Builds the default offer of the currency; with `show` it pushes the offer and answers null, without it the
    /// caller gets the data. Every opener passes `show`.
    static engine::Ref<FirstIAPPopupSceneData> getDefaultDataAndShowPopup(bool isCash, bool show,
                                                                          engine::Ref<ConversionSceneData> fallback);

    /// Cash, else diamonds.
    bool isCash = false;
    /// The shortfall popup that the normal flow opens; may be null.
    engine::Ref<ConversionSceneData> fallback;

    std::string subtitle;
    std::string description;
    /// Of rows 1 to 5, at 0 to 4.
    std::array<std::string, kRows> buttonLabels;
    std::array<std::string, kRows> rowTexts;
    /// The popup uses the currency's defaults in place of the empty ones.
    std::array<TapHandler, kRows> handlers;
};

/// The offer that a player gets the first time cash or diamonds run short, once per user and currency: ways to the
/// daily allowance or an event, to the normal purchase, and to the store's free diamonds. Each choice closes it and
/// leads elsewhere; it asks the server nothing.
class FirstIAPPopup : public GenericPopup {
public:
    ~FirstIAPPopup() override = default;

    void onEnter() override;
    void onExit() override;

    /// False once the player has seen the offer of that currency.
    static bool shouldShowPopup(bool isCash);
    /// Whether the player is dressing for an event.
    static bool isStylingForEvent();

    static PlacableLayout* createSpacer();
    static PlacableLayout* createDivider();
    static PlacableLayout* createButton(const std::string& rowText, const std::string& buttonLabel,
                                        const TapHandler& handler);

    void closePopup(engine::Node* sender);
    void gotoChallenge(engine::Node* sender);
    void gotoDailyAllowence(engine::Node* sender);
    void gotoLimitedChallenges(engine::Node* sender);
    void gotoNormalFlow(engine::Node* sender);
    void gotoEarnPopup(engine::Node* sender);

protected:
    void onBackKey(engine::Event* event) override;

private:
    static std::string preferenceKey(bool isCash);
    /// The data's handlers, with this popup's defaults for the empty ones.
    std::array<TapHandler, FirstIAPPopupSceneData::kRows> handlersOf(const FirstIAPPopupSceneData& data);
    PlacableLayout* createMessage(const FirstIAPPopupSceneData& data);
};

} // namespace velloquin
