#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

class DynamicButton;
class NufEventSubmitPopupSceneData;

/// The card of the new player's first entered look: the game's logo, a title and a subtitle, and the look's picture,
/// which sparkles once it has arrived. Every footer button closes it before the guided flow hears the choice.
class NufEventSubmitPopup : public GenericPopup {
public:
    NufEventSubmitPopup();
    ~NufEventSubmitPopup() override;

    bool init() override;
    void onEnter() override;
    void onApplicationWillEnterForeground() override;

    void btn1Handler(engine::Node* node);
    void btn2Handler(engine::Node* node);
    void btn3Handler(engine::Node* node);
    void closePopup(engine::Node* node = nullptr);

    PlacableLayout* createGenericLookResult();
    void avatarImageLoaded(DynamicButton* button);

    bool isAvatarLoaded() const { return avatarLoaded; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    NufEventSubmitPopupSceneData& submitData() const;
    void loadLookPicture();
    void answer(int button, engine::Node* node);

    PlacableLayout* lookResultLayout = nullptr;
    bool avatarLoaded = false;
    bool backKeyUsed_ = false;
};

} // namespace velloquin
