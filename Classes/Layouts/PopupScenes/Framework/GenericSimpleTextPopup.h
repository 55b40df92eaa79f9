#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Layouts/PopupScenes/Framework/GenericSimpleTextPopupSceneData.h"

namespace velloquin {

/// A dialog of one text and up to three buttons. The back key counts as a tap on the first.
class GenericSimpleTextPopup : public GenericPopup {
public:
    bool init() override;
    void onEnter() override;

    void btn1Handler(engine::Node* sender) { answer(textData().getBtn1Handler(), sender); }
    void btn2Handler(engine::Node* sender) { answer(textData().getBtn2Handler(), sender); }
    void btn3Handler(engine::Node* sender) { answer(textData().getBtn3Handler(), sender); }
    void closePopup(engine::Node* sender = nullptr);

protected:
    void onBackKey(engine::Event* event) override;

private:
    GenericSimpleTextPopupSceneData& textData() const { return *sceneDataAs<GenericSimpleTextPopupSceneData>(); }
    void answer(const TapHandler& handler, engine::Node* sender);
    void foldHeading(float by);

    bool backKeyUsed_ = false;
    float foldedBy_ = 0; // what the heading has given up of its height, with no title to show
};

} // namespace velloquin
