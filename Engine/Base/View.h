// What the engine needs of the window it runs in.
#pragma once

#include "Engine/Math/Geometry.h"

namespace engine {

/// Implemented by the platform, which also keeps an OpenGL ES 2 context current on the main thread.
class View {
public:
    virtual ~View() = default;

    /// The device's screen in pixels. One point of the scene is one such pixel.
    virtual Size getFrameSize() const = 0;
    /// Shows the frame that has just been drawn.
    virtual void present() = 0;
    virtual void setKeyboardVisible(bool visible) = 0;
};

} // namespace engine
