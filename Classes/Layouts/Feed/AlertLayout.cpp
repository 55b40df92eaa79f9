/*
 * Builds a banner row and decides what a tap on it does. The creator fills in the tips, link, web
 * address or popup after construction; they are read at tap time, so they may be set before or
 * after the layout is parsed. Entering the scene parses the layout, which places the text and ties
 * the arrow to goToThing. From there a tap either turns to the next tip or goes on to the targets
 * that are set.
 */
#include "Layouts/Feed/AlertLayout.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/Web.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace velloquin {

namespace {

constexpr const char* kNewsLinkPixel = "click_news_link";

// Digits from separate places are joined: "a1b22" gives "122".
std::string digitsOf(const std::string& text)
{
    std::string digits;
    // The character is taken as unsigned because isdigit is undefined for negative values, which
    // bytes beyond ASCII may have as plain char.
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
                 [](unsigned char character) { return std::isdigit(character) != 0; });
    return digits;
}

} // namespace

// The kind of tap comes first, and the rest keep a fixed order. A "GoToId" of "item_42" is sent as
// "42".
std::vector<std::pair<std::string, std::string>> newsLinkPixelPairs(const LinkRecord& link)
{
    std::vector<std::pair<std::string, std::string>> pairs{{"action_item", kNewsLinkPixel}};
    for (const char* key : {links::kScene, links::kSecondaryScene, links::kTab}) {
        if (const std::string value = links::text(link, key); !value.empty())
            pairs.emplace_back(key, value);
    }
    if (const std::string goToId = links::text(link, links::kGoToId); !goToId.empty())
        pairs.emplace_back(links::kGoToId, digitsOf(goToId));
    if (const std::string web = links::text(link, links::kWeb); !web.empty())
        pairs.emplace_back("name", StringUtil::urlencode(web));
    // A value that comes out empty, such as a "GoToId" without digits, is not sent.
    std::erase_if(pairs, [](const auto& pair) { return pair.second.empty(); });
    return pairs;
}

// Looks for "multi" in the base's layoutName, since the layout parameter has already been moved
// from. The type of text is a separate choice and does not affect multi_.
AlertLayout::AlertLayout(std::string text, std::string layout, alertTextType type)
    : PlacableLayout(std::move(layout)), text_(std::move(text)), textType_(type),
      multi_(layoutName.find("multi") != std::string::npos)
{}

// An empty class name means no popup, as goToThing tests that name.
void AlertLayout::setLink(std::string popupClassName, std::string popupLayoutName, engine::Ref<SceneDataBase> data)
{
    popupClassName_ = std::move(popupClassName);
    popupLayoutName_ = std::move(popupLayoutName);
    popupData_ = std::move(data);
}

void AlertLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
}

void AlertLayout::parseLayout()
{
    // The base goes first, because the lines below look up children by name.
    PlacableLayout::parseLayout();
    if (!multi_) {
        setChildVisible("bg_2", false);
        setChildVisible("bg_3", false);
    }
    if (PlacableLabel* label = findLabel("txt")) {
        if (textType_ == alertTextType::SingleLine) {
            label->setText(text_, Fit::Shrink);
        } else {
            // A news text shorter than the box raises the label a little, so that it stays centred in the banner.
            label->setText(text_, Fit::GrowHeight, {}, [this, label](float change) {
                // A change of -40 shifts the label's Y by -10. Growth is left to
                // onTextLabelExpandedOutOfBoundsHeight.
                if (multi_ && change < 0)
                    label->setPositionY(label->getPositionY() + change / 4);
            });
        }
    }
    setGlyph("btn", "arrow_right");
    onTap("btn", &AlertLayout::goToThing);
}

// Passes on growth only, so a text shorter than its box does not make the row shrink.
void AlertLayout::onTextLabelExpandedOutOfBoundsHeight(PlacableLabel* label, float growth)
{
    if (growth > 0)
        PlacableLayout::onTextLabelExpandedOutOfBoundsHeight(label, growth);
}

// Call it once the layout is parsed: parseLayout sets the arrow glyph again and would undo the
// blank text.
void AlertLayout::disableBtn()
{
    setText("btn", "");
    setChildEnabled("btn", false);
    if (PlacableSprite* button = findOptional<PlacableSprite>("btn"))
        button->setTouchAllowed(false, false);
}

void AlertLayout::goToThing(engine::Node*)
{
    // Taps are ignored while the HUD's menu is open.
    if (hud().isMenuOpen())
        return;
    // Cycling tips use up the tap and return before any target is considered. An index of -1 turns
    // the cycling off even when there are texts.
    if (!tipTexts.empty() && tipIndex >= 0) {
        // Wraps at the end: with three tips, index 2 becomes 3 % 3 = 0.
        tipIndex = (tipIndex + 1) % static_cast<int>(tipTexts.size());
        setText("txt", tipTexts[static_cast<std::size_t>(tipIndex)], Fit::Shrink);
        return;
    }
    if (!link.empty())
        followLink();
    if (!webURL.empty())
        loadUrlInWebView(webURL, "", false);
    if (!popupClassName_.empty())
        pushPopup();
}

void AlertLayout::followLink()
{
    Pixlog::logAction("Event", PixelPairs(newsLinkPixelPairs(link)));
    // Passes a copy, so the banner keeps its link for the next tap.
    DeepLinkManager::singleton()->pushDeepLink(LinkRecord(link), true);
}

void AlertLayout::pushPopup()
{
    // A sale popup that is already on top is left there, whichever popup this banner would push.
    if (sceneStack().isCurrentPopup("IAPSalePopup"))
        return;
    sceneStack().pushPopup(popupClassName_, popupLayoutName_, popupData_, kReplacePrevious);
}

} // namespace velloquin
