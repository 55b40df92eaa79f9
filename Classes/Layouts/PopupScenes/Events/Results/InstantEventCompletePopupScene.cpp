/*
 * Shows the outcome of an instant event in a popup, taken from the server reply handed over as
 * scene data. On entering, the layout is parsed and the footer buttons are set up, then the reply
 * picks one of three displays: a prize panel, a plain result panel, or blank texts when it holds
 * no reward. The second footer button is the one that leaves, closing the scene beneath along with
 * the popup.
 */
#include "Layouts/PopupScenes/Events/Results/InstantEventCompletePopupScene.h"

#include "Data/Catalogue/Catalogues.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Platform/LocalizationManager.h"

namespace velloquin {

using engine::Node;

REGISTER_SCENE(InstantEventCompletePopupScene);
REGISTER_SCENE_DATA(InstantEventCompleteSceneData);

namespace {

constexpr int kOnTop = 100;

// The fallback covers a missing key only; a key that is present with an empty text shows as empty.
std::string textOr(const GameJSONValue& reward, const char* key, const std::string& fallback)
{
    return reward.HasMember(key) ? reward[key].GetString() : fallback;
}

} // namespace

InstantEventCompletePopupScene::InstantEventCompletePopupScene()
{
    layoutName = "event_results_instant";
}

InstantEventCompletePopupScene::~InstantEventCompletePopupScene() = default;

void InstantEventCompletePopupScene::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();
    setLocalizedText("header.txt_title", "localization_great_style", Fit::Shrink);
    onTap("footer.btn_action_1", [] {});
    setLocalizedText("footer.btn_action_1", "localization_back_to_events", Fit::Shrink);
    setVisibleAndEnabled("footer.btn_action_1", false);
    // Wired before the reply is looked at, so the popup can be left even when showNothing ends
    // onEnter early.
    onSwallowedTap("footer.btn_action_2", [this] { activateBtnAction2(); });
    setChildEnabled("footer.btn_action_2", true);
    setLocalizedText("footer.btn_action_2", "localization_back_to_events", Fit::Shrink);

    const auto* data = sceneDataAs<InstantEventCompleteSceneData>();
    const GameJSONValue reply = data ? data->reply : GameJSONValue();
    if (!reply.HasMember("UserGotReward"))
        return showNothing();
    const GameJSONValue reward = reply["UserGotReward"];
    // A missing status, or one other than "win", counts as no win.
    if (reward.HasMember("status") && reward["status"].GetString() == "win")
        showWin(reward);
    else
        showNoWin(reward);
}

void InstantEventCompletePopupScene::showWin(const GameJSONValue& reward)
{
    setChildVisible("content", false);
    setChildVisible("content_prize", true);
    setText("content_prize.txt_reward_title_prize", textOr(reward, "reward_title", localized("you_won")), Fit::Shrink);
    setText("content_prize.txt_reward_prize", textOr(reward, "rewards_text", "0"), Fit::Shrink);
    // The body, footer and title texts have no fallback, unlike the reward title and text above,
    // so the reply has to carry them.
    setText("content_prize.txt_title_prize", reward["txt_body"].GetString(), Fit::Shrink);
    setText("content_prize.txt_subtitle_prize", reward["txt_footer"].GetString(), Fit::Shrink);
    setText("header.txt_title", reward["txt_title"].GetString(), Fit::Shrink);
    const std::int32_t garmentId = reward["garment"].GetInt();
    Node* holder = findOptional("content_prize.reward_prize");
    // The tile is built only when the layout has a holder and the catalogue knows the garment;
    // otherwise the prize panel shows its texts alone.
    if (holder && readGarments(garmentId)) {
        auto* tile = createLayout<GarmentIconLayout>(garmentId, GarmentTileOptions{.btnSwallowTouches = true});
        tile->setTag(kOnTop);
        holder->addChild(tile, kOnTop);
    }
}

void InstantEventCompletePopupScene::showNoWin(const GameJSONValue& reward)
{
    setChildVisible("content_prize", false);
    setChildVisible("content", true);
    setText("content.txt_title", reward["txt_body"].GetString(), Fit::Shrink);
    setText("content.txt_subtitle", reward["txt_footer"].GetString(), Fit::Shrink);
    setText("header.txt_title", reward["txt_title"].GetString(), Fit::Shrink);
    setText("content.txt_reward_title", textOr(reward, "reward_title", localized("you_won")), Fit::Shrink);
    setText("content.txt_reward", textOr(reward, "rewards_text", "0"), Fit::Shrink);
}

// Clears texts and hides the ticket but leaves the visibility of both content panels as the layout
// set it.
void InstantEventCompletePopupScene::showNothing()
{
    setText("txt_cash", "");
    setText("txt_ticket", "");
    setChildVisible("txt_ticket", false);
    setChildVisible("icn_ticket", false);
    setText("content.txt_title", "");
    setText("header.txt_title", "");
}

/// Whatever scene is current goes, as the scene stack does for this name, then this popup.
void InstantEventCompletePopupScene::activateBtnAction2()
{
    sceneStack().popScene("EventPage");
    sceneStack().popPopup();
}

void InstantEventCompletePopupScene::onExit()
{
    PopupScene::onExit();
}

} // namespace velloquin
