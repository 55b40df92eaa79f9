#pragma once

#include "Layouts/PopupScenes/Framework/ModalPopupScene.h"

namespace velloquin {

class StoriesLayout;

/// One story as a full page: its title, and its article as the body. Opening a feature-launch story or the story of
/// a news launch popup tells the server that the player has seen it.
class ArticleLevelTwoPopup : public ModalPopupScene {
public:
    ArticleLevelTwoPopup();
    ~ArticleLevelTwoPopup() override;

    void onEnter() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void onCloseBtnPressed(engine::Node* sender = nullptr) override;

private:
    void reportViews(int storyId);
    void addBody(int storyId);
    void onBackKey(engine::Event* event) override;

    StoriesLayout* body = nullptr;
    int newsId = -1;
};

} // namespace velloquin
