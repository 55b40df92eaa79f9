#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/PopupScenes/Chat/ChatAdviceEditSceneData.h"
#include "Layouts/PopupScenes/Dressing/FlyoutOverlay.h"

namespace velloquin {

/// The flyout in which a player asks the clan for advice on a look.
// TODO: not built yet. It opens empty, and its cross closes it; it has only what the dressing room asks of an open one.
class StyleAdviceOverlayLayout : public FlyoutOverlay {
public:
    explicit StyleAdviceOverlayLayout(engine::Ref<ChatAdviceEditSceneData> request = {})
        : FlyoutOverlay("StyleAdviceOverlayLayout", false), request_(std::move(request))
    {}

    bool isBusy() const { return false; }
    /// Makes its native text view anew, or destroys it and keeps the text.
    void setTextViewActive(bool /*active*/) {}

private:
    void didOpen() override {}
    void didClose() override
    {
        if (request_ && request_->closeHandler)
            request_->closeHandler(nullptr);
    }

    engine::Ref<ChatAdviceEditSceneData> request_;
};

} // namespace velloquin
