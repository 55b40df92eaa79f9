#pragma once

#include "Engine/Math/Geometry.h"

namespace engine {
class Node;
}

namespace velloquin {

class GameJSONValue;

/// Maps the stage on which layout files are authored onto the device's window. All values are zero until the first
/// layout file sets the stage.
class Placer {
public:
    static inline float stageWidth = 0;
    static inline float stageHeight = 0;
    static inline float winWidth = 0;
    static inline float winHeight = 0;
    static inline float scaleFacX = 0;
    static inline float scaleFacY = 0;
    static inline float aspectRatio = 0;
    static inline bool stageIsSet = false;

    /// Only the first call counts: every layout shares the stage of the first file parsed.
    static void setStage(float width, float height);

    /// Positions and sizes a widget from its element, before it is added to `parent`.
    static void place(engine::Node* node, engine::Node* parent, const GameJSONValue& element);

    /// The smaller scale factor: what stage heights are multiplied by.
    static float getMinScale() { return scaleFacY < scaleFacX ? scaleFacY : scaleFacX; }
    static bool isDeviceWiderThanTaller() { return scaleFacY < scaleFacX; }
    /// The smaller scale factor on a window broader than the stage, else 1.
    static float getMinScaleIfBroadDevice() { return isDeviceWiderThanTaller() ? getMinScale() : 1.0f; }

    /// The window less the HUD's bars.
    static engine::Size getViewableSize();
    static engine::Vec2 getViewableTopPosition();
    static engine::Vec2 getViewableBottomPosition();

    static bool hasUnknownAspectRatio();
    /// The screen's height including the system's soft keys.
    static int getFullDeviceHeight();

    /// Whether two floats are at most `maxUlps` representable values apart.
    static bool AlmostEqual2sComplement(float a, float b, int maxUlps);
    /// Whole points: floored on an axis that the stage is enlarged along, else rounded.
    static float snapToPoints(float value, float scaleFactor);
};

} // namespace velloquin
