#pragma once

#include "Layouts/Framework/SceneDataBase.h"
#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"

#include <cstdint>

namespace velloquin {

class EventResultsLooksController;
class PlacableScrollView;

/// What the list of all of one kind of an event's top looks is opened with.
class EventLooksPopupData : public SceneDataBase {
public:
    ~EventLooksPopupData() override = default;

    std::int64_t eventId = 0;
    /// EventResultsLooksController::LookType.
    int lookType = 0;
};

/// One kind of an event's top looks, page by page: where a heading's "show all" leads.
class EventLooksPopup : public ModalPopupScene {
public:
    EventLooksPopup();
    ~EventLooksPopup() override;

    bool init() override;
    void onEnter() override;
    void onApplicationWillEnterForeground() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;

    /// The popup's own list; the layout's look-up of its "content" stays beside it.
    using ModalPopupScene::getScrollView;
    virtual PlacableScrollView* getScrollView() const { return scrollView_.get(); }
    virtual void setScrollView(PlacableScrollView* view) { scrollView_ = view; }

private:
    engine::Ref<PlacableScrollView> scrollView_;
    engine::Ref<EventResultsLooksController> controller_;
};

} // namespace velloquin
