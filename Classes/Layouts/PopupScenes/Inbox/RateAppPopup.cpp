#include "Layouts/PopupScenes/Inbox/RateAppPopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/Services/AppStore.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Support.h"

#include <string>
#include <vector>

namespace velloquin {

REGISTER_SCENE(RateAppPopup);

namespace {

/// The answers, as the server counts them.
enum Choice { kRateNow = 0, kNotNow = 1, kDontAsk = 2 };

/// The prompt's texts in the order the inbox keeps them: title, message, then the three answers.
enum TextIndex { kTitle = 0, kMessage = 1, kYesLabel = 2, kNoLabel = 3, kDontAskLabel = 4 };

/// An entry that the inbox never sent shows as "null".
std::string rateMeText(const std::vector<std::string>& texts, TextIndex index)
{
    return static_cast<std::size_t>(index) < texts.size() ? texts[index] : "null";
}

} // namespace

RateAppPopup::RateAppPopup()
{
    layoutName = "rate";
    setKeypadEnabled(true);
}

RateAppPopup::~RateAppPopup()
{
    setKeypadEnabled(false);
}

void RateAppPopup::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();

    const std::vector<std::string>& texts = hud().facts.rateMeTexts;
    setText("txt_title", rateMeText(texts, kTitle), Fit::Shrink, TextFlags::CenterVertically);
    setText("txt_message", rateMeText(texts, kMessage), Fit::Shrink);
    const struct {
        const char* button;
        TextIndex label;
        void (RateAppPopup::*handler)(engine::Node*);
    } answers[] = {{"btn_action_1", kYesLabel, &RateAppPopup::activateBtnYes},
                   {"btn_action_2", kNoLabel, &RateAppPopup::activateBtnNo},
                   {"btn_action_3", kDontAskLabel, &RateAppPopup::activateBtnDontAsk}};
    for (const auto& answer : answers) {
        setText(answer.button, rateMeText(texts, answer.label), Fit::Shrink);
        setChildSwallowsTouches(answer.button, true);
        onTap(answer.button, TapHandler(this, answer.handler));
    }
}

void RateAppPopup::activateBtnYes(engine::Node*)
{
    // The store page opens over the game, which should already be back where it was.
    sceneStack().popPopup(true);
    rateTivro();
    hud().ratePopupClicked(kRateNow);
}

void RateAppPopup::activateBtnNo(engine::Node*)
{
    sceneStack().popPopup(false);
    showFaq();
    hud().ratePopupClicked(kNotNow);
}

void RateAppPopup::activateBtnDontAsk(engine::Node* sender)
{
    activateBtnClose(sender);
    hud().ratePopupClicked(kDontAsk);
}

void RateAppPopup::activateBtnClose(engine::Node*)
{
    sceneStack().popPopup(false);
}

void RateAppPopup::onBackKey(engine::Event* event)
{
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
