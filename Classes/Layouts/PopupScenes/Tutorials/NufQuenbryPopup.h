#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

namespace velloquin {

class DynamicButton;
class NufQuenbryPopupSceneData;

/// A picture from the content server over a message and a description, with up to three buttons; each closes the
/// popup and hands the choice to the guided flow that opened it.
class NufQuenbryPopup : public GenericPopup {
public:
    NufQuenbryPopup();
    ~NufQuenbryPopup() override;

    bool init() override;
    void onEnter() override;
    void onApplicationWillEnterForeground() override {}

    void btn1Handler(engine::Node* node);
    void btn2Handler(engine::Node* node);
    void btn3Handler(engine::Node* node);
    void closePopup(engine::Node* node = nullptr);

    PlacableLayout* createGenericImgAlt();
    void imageLoaded(DynamicButton* button);

protected:
    void onBackKey(engine::Event* event) override;

private:
    NufQuenbryPopupSceneData& imageData() const;
    void answer(const TapHandler& flow, engine::Node* node);

    PlacableLayout* imageLayout = nullptr;
    bool backKeyUsed_ = false;
};

} // namespace velloquin
