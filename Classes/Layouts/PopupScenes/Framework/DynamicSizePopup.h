#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "Layouts/PopupScenes/Framework/DynamicSizePopupData.h"

#include <vector>

namespace velloquin {

/// A panel, the widget "content", as high as the modules that a subclass registers before it calls `buildPopup`.
class DynamicSizePopup : public PopupScene {
public:
    enum class Placement : int { OverScrollView = 0, InScrollView = 1, UnderScrollView = 2 };
    using Modules = std::vector<engine::Ref<PlacableLayout>>;

    DynamicSizePopup();

    void registerModule(PlacableLayout* module, Placement placement);
    /// Stacks the modules from the top down. Without any, the popup closes.
    void buildPopup();

    const Modules& getModulesToBuildOverScrollView() const { return over_; }
    void setModulesToBuildOverScrollView(Modules modules) { over_ = std::move(modules); }
    const Modules& getModulesToBuildInScrollView() const { return inside_; }
    void setModulesToBuildInScrollView(Modules modules) { inside_ = std::move(modules); }
    const Modules& getModulesToBuildUnderScrollView() const { return under_; }
    void setModulesToBuildUnderScrollView(Modules modules) { under_ = std::move(modules); }

private:
    Modules over_;
    Modules inside_;
    Modules under_;
};

} // namespace velloquin
