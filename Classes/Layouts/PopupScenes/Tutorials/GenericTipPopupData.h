#pragma once

#include "Engine/Math/Geometry.h"
#include "Layouts/Framework/SceneDataBase.h"
#include "TouchHandler/TouchEventType.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velloquin {

/// What a tip bubble says, where its arrow points, and what its two answers do.
class GenericTipPopupData : public SceneDataBase {
public:
    /// No arrow, or the arrow's place on the bubble: 1 left, 2 to 4 top (left, centre, right), 5 right, 6 to 8
    /// bottom (left, centre, right).
    enum ArrowLocation : int {
        kNoArrow = 0,
        kLeft = 1,
        kTopLeft = 2,
        kTopCentre = 3,
        kTopRight = 4,
        kRight = 5,
        kBottomLeft = 6,
        kBottomCentre = 7,
        kBottomRight = 8
    };
    static constexpr int kDefaultMinimumDisplayMillis = 1000;

    GenericTipPopupData();

    engine::Ref<SceneDataBase> clone() const override;
    void parseJson(const GameJSONValue& json) override;

    /// Already localized.
    std::string text;
    /// No button without it.
    std::string yesLabel;
    std::string noLabel;
    /// Added to the bubble's place after it has been placed.
    engine::Vec2 offset;
    /// Taps on the background count only after this long.
    int minimumDisplayMillis = kDefaultMinimumDisplayMillis;
    std::int64_t creationMillis = 0;
    bool toUpperCase = false;
    bool hasClickQuad = false;
    /// The yes answer leaves the bubble open.
    bool manualClose = false;
    /// In world points, with its origin at the top left corner; zero when the bubble points at nothing.
    engine::Rect target;
    int arrowLocation = kNoArrow;
    TapHandler yesHandler;
    TapHandler noHandler;
    /// Whether whoever showed the bubble still waits for its answer; always, when empty. An answer that comes once it
    /// no longer does closes the bubble and calls neither handler.
    std::function<bool()> isAnswerAwaited;
};

} // namespace velloquin
