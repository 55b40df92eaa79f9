#include "Tests/Journeys/Monkey/Monkey.h"

#include "Data/Json/JsonBuilder.h"
#include "Engine/Base/Director.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Scene/Node.h"
#include "Layouts/Filters/FilterLayout.h"
#include "Layouts/Filters/FilterLayout/FilterLayoutItem.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConnectionErrorPopup.h"
#include "Layouts/Shell/GameApplication.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/GameDriver/Widgets.h"
#include "Tests/Support/TestServer.h"
#include "TouchHandler/TouchDelegate.h"
#include "Tutorials/BaseStep.h"
#include "Tutorials/GuidedFlow.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/MainScene.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableBaseInterface.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/StringUtil.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace test {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
using velloquin::JsonObject;
using velloquin::StringUtil;
using velloquin::TouchDelegate;
using Fault = TestServer::Fault;

/// How often, in steps, the game is left to calm down and must then take touches.
constexpr int kStepsBetweenChecks = 500;
/// Rounds of settling and waiting that a calmed game may take to offer a screen that takes touches.
constexpr int kCalmingRounds = 12;
constexpr double kCalmingWait = 5;
/// Rounds of answering and retrying that a calm game may take to come back to a screen of the game.
constexpr int kFinishingRounds = 24;
/// On average every tenth request fails.
constexpr int kMostRequestsBetweenFaults = 18;
constexpr std::size_t kRecentNames = 20;
/// Smaller widgets are decoration, not something a finger aims at.
constexpr float kSmallestTarget = 12;
constexpr int kRowsOfAShortList = 12;
/// In steps. Longer or more frequent spells offline would keep the game on its loading screen most of the run.
constexpr int kLongestOffline = 30;
/// The weight of a kind of widget never pressed; one pressed n times weighs 1 / (n + 1) of it.
constexpr int kFreshWeight = 1000;
/// The welcome's way in as a new player, on a device without one.
constexpr const char* kPlayAsAGuest = "WelcomeScene.footer.btn_2";
/// The loading screens' offers to start again, once loading has stalled: the newer interface's and the older one's.
constexpr std::array kRetriesOfTheLoad{"LoadScene.btn_fail", "LoadingScene.btn_reload"};
/// How often a player at the keyboard puts it away instead of typing on.
constexpr double kKeyboardPutAway = 0.3;
/// A player seldom gives up on the connection: for one dialog in this many, the restart is among the choices of each
/// tap while it shows. Deciding once for each dialog, and not on each tap, keeps the restart one choice among the
/// others (waiting, retrying, the back key, tapping elsewhere) and not the likely one, since the monkey favours the
/// widgets it has pressed least and a dialog stays up for many taps.
constexpr double kRestartChance = 0.1;

/// On average, a player starts an errand once in this many steps.
constexpr int kStepsBetweenErrands = 60;
/// Steps that a player waits for the next stop of an errand to show before giving up on it.
constexpr int kErrandPatience = 8;
/// Steps after which a player gives up on an errand whatever the reason, such as a game that keeps loading.
constexpr int kLongestErrand = 60;

/// The gestures, and how often a step makes each, out of the sum.
struct Weighted {
    int gesture;
    int weight;
};

/// Status-2 orders that end in a restart or an alert. The banned dialog and the app store's alert end the game on
/// purpose, and a logout starts a new player, so those are left out.
constexpr std::array kOrderTypes{1, 2, 3, 6, 7};
constexpr std::array kStatuses{500, 502, 503, 400, 403};
constexpr std::array kDownloadStatuses{404, 500, 503};
constexpr std::array kWords{"a", "Rose", "silk dress", "\n", "\b\b", "tivro\n", "12", "  "};
constexpr std::array kChatLines{"Hi all!", "Love the new dress", "Who votes with me?", "Rally tonight?", "x"};

/// Links that notifications and outside pages open: every tab that a link may name, and the popups and second scenes
/// that a link names. Of those, a link from outside opens only the store, the account and the house at launch; the
/// others wait for a link followed in the game, such as a message's.
constexpr std::array kLinks{
    "Scene=WhatsHotLevelOne",
    "Scene=InboxLevelOne",
    "Scene=InboxLevelOne&Tab=1",
    "Scene=JudgeLevelOne",
    "Scene=ProfileLevelOne",
    "Scene=ProfileLevelOne&Tab=3",
    "Scene=ClanLevelOne",
    "Scene=DealsLevelOne",
    "Scene=ShopLevelOne&Tab=2",
    "Scene=EventsScene&Tab=1",
    "Scene=EventLevelOne&GoToId=2",
    "Scene=StoriesLevelOne&GoToId=9004",
    "Scene=StoriesLevelOne&SecondaryScene=ArticleLevelTwo&DataObjectNumber=9002",
    "SecondaryScene=ArticleLevelTwoPopup&DataObjectNumber=9004",
    "SecondaryScene=EventStyle&DataObjectNumber=1",
    "SecondaryScene=IAPPlusEarnPopup",
    "SecondaryScene=AccountInfoPopup",
    "SecondaryScene=EmailPermissionPopup",
    "SecondaryScene=MatchMeQuizPopup",
    "SecondaryScene=Profile&GoToId=3",
    "SecondaryScene=Clan&GoToId=0",
    "SecondaryScene=Clan&GoToId=1",
    "SecondaryScene=Clan&GoToId=2",

    "Scene=quenbryKey&GoToId=FRONTROW",
};

const Monkey* dyingMonkey = nullptr;

/// A sanitizer's report ends the process before any test can say where the monkey was.
[[maybe_unused]] void tellWhereItDied()
{
    if (dyingMonkey)
        std::fprintf(stderr, "The monkey died at step %d of its run with the seed %s.\n", dyingMonkey->stepsTaken(),
                     std::to_string(dyingMonkey->seed()).c_str());
}

Vec2 pointWithin(const Rect& area, double across, double up)
{
    // Away from the edges, which belong to no widget or to two.
    return {area.minX() + area.size.width * static_cast<float>(0.2 + 0.6 * across),
            area.minY() + area.size.height * static_cast<float>(0.2 + 0.6 * up)};
}

/// The class of the layout that holds the widget, and the path of names from there to it: "HudBottomLayout.nav_2.btn".
/// The tiles of a shelf are layouts of their own, so all share one such name; the rows of a short list, such as a menu
/// or the filter panel's categories, are each a choice of their own and carry their place: "PlacableLayout[#3].btn".
std::string describe(const Node& node)
{
    const auto* layout = node.findAncestor<velloquin::PlacableLayout>();
    std::string path;
    for (const Node* at = &node; at && at != layout; at = at->getParent()) {
        const auto* widget = dynamic_cast<const velloquin::PlacableBaseInterface*>(at);
        const std::string& name = widget && !widget->widgetName.empty() ? widget->widgetName : at->getName();
        if (!name.empty())
            path = path.empty() ? name : name + "." + path;
    }
    std::string place;
    if (const auto* cell = node.findAncestor<velloquin::ScrollCell>();
        cell && cell->owner && std::ssize(cell->owner->getCells()) <= kRowsOfAShortList)
        place = "[#" + std::to_string(cell->index) + "]";
    return (layout ? widgets::className(*layout) + place + "." : "") + (path.empty() ? widgets::className(node) : path);
}

/// The filter panel counts as a screen of its own for each of its lists: the categories alone, a category's values, or
/// the sub-values of one value under a back button.
std::string filterPanelView(const velloquin::FilterLayout& panel)
{
    const Node* back = panel.findOptional("btn_back");
    if (back && widgets::isOnScreen(*back))
        return "FilterLayout (sub-values)";
    bool valuesShown = false;
    widgets::forEachVisible(
        [&](Node& node) { valuesShown |= dynamic_cast<const velloquin::FilterLayoutItem*>(&node) != nullptr; },
        const_cast<velloquin::FilterLayout*>(&panel));
    return valuesShown ? "FilterLayout (values)" : "FilterLayout";
}

/// The step that each running tutorial waits at, which may hold touches back: ", tutorial nuf_main at
/// second_event_room".
std::string tutorialSteps()
{
    std::string steps;
    for (const auto& [name, flow] : velloquin::GuidedFlowManager::singleton()->getGuidedFlows()) {
        const velloquin::BaseStep* step = flow->getCurrentStep();
        steps += ", tutorial " + name + " at " + (step ? step->getId() : std::string("no step"));
    }
    return steps;
}

bool isWithin(const Node* node, const Node* ancestor)
{
    while (node && node != ancestor)
        node = node->getParent();
    return node != nullptr;
}

/// The connection dialog's button that tries the failed call again. The dialog's backdrop and frame take touches
/// too, but offer no way on.
constexpr std::string_view kRetryButton = "btn_1";
/// The connection dialog's button that gives up and restarts the game.
constexpr std::string_view kRestartButton = "btn_2";

/// Whether the node is, or lies within, the connection dialog's button of that name.
bool isConnectionDialogButton(const Node& node, std::string_view button)
{
    const auto* popup = node.findAncestor<velloquin::ConnectionErrorPopup>();
    for (const Node* at = &node; popup && at && at != popup; at = at->getParent()) {
        if (at->getName() == button)
            return true;
    }
    return false;
}

bool isRetryButton(const Node& node)
{
    return isConnectionDialogButton(node, kRetryButton);
}

bool isRestartButton(const Node& node)
{
    return isConnectionDialogButton(node, kRestartButton);
}

/// Whether the monkey's name of a kind of widget is the one an errand names: "*" stands for every widget that leads on
/// (none that closes or goes back), a leading or trailing '*' for any end or start.
bool isNamed(const std::string& kind, const std::string& name)
{
    if (name == "*") {
        // The stage and a list's own area lead nowhere either.
        if (kind == "game_layer" || kind.ends_with(".content"))
            return false;
        for (const char* leaving : {"btn_close", "btn_back", "header.btn", "img_close"}) {
            if (kind.find(leaving) != std::string::npos)
                return false;
        }
        return true;
    }
    if (name.size() > 2 && name.starts_with('*') && name.ends_with('*'))
        return kind.find(std::string_view(name).substr(1, name.size() - 2)) != std::string::npos;
    if (name.ends_with('*'))
        return kind.starts_with(std::string_view(name).substr(0, name.size() - 1));
    if (name.starts_with('*'))
        return kind.ends_with(std::string_view(name).substr(1));
    return kind == name;
}

/// The names from the stage down to the node, a layout going by the name of its layout file:
/// "settings.content.settings_item_ticket.btn". The rows of a long list, which the monkey's names of kinds do not tell
/// apart, differ in their layouts' names.
std::string namesFromTheStage(const Node& node)
{
    std::string path;
    for (const Node* at = &node; at && at->getName() != "game_layer"; at = at->getParent()) {
        const auto* layout = dynamic_cast<const velloquin::PlacableLayout*>(at);
        const std::string& name = layout && !layout->layoutName.empty() ? layout->layoutName : at->getName();
        if (!name.empty())
            path = path.empty() ? name : name + "." + path;
    }
    return path;
}

/// Whether the widget lies in a screen of that class, or in a layout of that name.
bool isWithinScreen(const Node& node, const std::string& screen)
{
    for (const Node* at = &node; at; at = at->getParent()) {
        if (dynamic_cast<const velloquin::PlacableLayout*>(at) &&
            (widgets::className(*at) == screen || at->getName() == screen))
            return true;
    }
    return false;
}

/// Whether no popup stands above the node: it lies in the top popup, or no popup is up.
bool liesOnTop(const Node& node)
{
    const Node* popup = widgets::topPopup();
    for (const Node* at = &node; at && popup; at = at->getParent()) {
        if (at == popup)
            return true;
    }
    return !popup;
}

} // namespace

Monkey::Monkey(GameDriver& game, TestServer& server, std::uint64_t seed, const Options& options)
    : game_(game), server_(server), seed_(seed), options_(options), random_(seed),
      tracing_(std::getenv("TIVRO_MONKEY_TRACE") != nullptr)
{
    calls_.nextFaultAt = 1 + below(kMostRequestsBetweenFaults);
    downloads_.nextFaultAt = 1 + below(kMostRequestsBetweenFaults);
    dyingMonkey = this;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(&tellWhereItDied);
#endif
}

void Monkey::play(int steps)
{
    std::printf("The monkey plays %d steps with the seed %s.\n", steps, std::to_string(seed_).c_str());
    std::fflush(stdout);
    try {
        for (int step = 0; step < steps; ++step) {
            takeStep();
            if (stepsTaken_ % kStepsBetweenChecks == 0)
                calmDown();
        }
    } catch (const std::exception& problem) {
        throw std::runtime_error(StringUtil::format("At step %d of the seed %s: %s", stepsTaken_, std::to_string(seed_),
                                                    std::string(problem.what())));
    }
}

void Monkey::takeStep()
{
    ++stepsTaken_;
    openAgainIfTheGameEnded();
    watchRequests();
    if (holdEndsAtStep_ >= 0 && stepsTaken_ >= holdEndsAtStep_) {
        game_.releaseReplies();
        holdEndsAtStep_ = -1;
    }
    if (offlineEndsAtStep_ >= 0 && stepsTaken_ >= offlineEndsAtStep_)
        endFaults();

    noteScreens();
    if (game_.alert())
        answerAlert();
    else if (velloquin::TextEditBox* box = boxBeingEdited())
        typeInto(*box);
    else if (!engine::eventDispatcher().isEnabled())
        game_.step(); // In a transition: a finger would find nothing to press.
    else if (!runErrand())
        perform(chooseGesture());
    game_.step(1 + below(12));
}

Monkey::Gesture Monkey::chooseGesture()
{
    // A link loads the game anew and then goes where it says: the shortest way deep into the game, at the price of
    // a restart.
    static constexpr std::array<Weighted, 12> kWeights{{
        {static_cast<int>(Gesture::TapWidget), 50},
        {static_cast<int>(Gesture::TapAnywhere), 6},
        {static_cast<int>(Gesture::Drag), 10},
        {static_cast<int>(Gesture::Fling), 6},
        {static_cast<int>(Gesture::LongPress), 3},
        {static_cast<int>(Gesture::Type), 3},
        {static_cast<int>(Gesture::Back), 6},
        {static_cast<int>(Gesture::Wait), 12},
        {static_cast<int>(Gesture::Background), 2},
        {static_cast<int>(Gesture::Offline), 1},
        {static_cast<int>(Gesture::Link), 3},
        {static_cast<int>(Gesture::Chat), 2},
    }};
    const auto weightOf = [this](const Weighted& each) {
        if (each.gesture == static_cast<int>(Gesture::Chat) && !options_.chat)
            return 0;
        // A new player in her first session has no notification to follow yet: the game has sent her none.
        if (each.gesture == static_cast<int>(Gesture::Link) && velloquin::GameApplication::isUserInTutorial())
            return 0;
        return each.weight;
    };
    int sum = 0;
    for (const Weighted& each : kWeights)
        sum += weightOf(each);
    int pick = below(sum);
    for (const Weighted& each : kWeights) {
        const int weight = weightOf(each);
        if (pick < weight)
            return static_cast<Gesture>(each.gesture);
        pick -= weight;
    }
    return Gesture::Wait;
}

void Monkey::trace(const std::string& what) const
{
    std::printf("step %d: %s\n", stepsTaken_, what.c_str());
    std::fflush(stdout);
}

void Monkey::perform(Gesture gesture)
{
    static constexpr std::array kNames{"tap",  "tap anywhere", "drag",       "fling",   "long press", "type",
                                       "back", "wait",         "background", "offline", "link",       "chat"};
    if (tracing_)
        trace(kNames[static_cast<int>(gesture)]);
    switch (gesture) {
    case Gesture::TapWidget:
        game_.tapAt(pointOnAWidget(false).value_or(anyPoint()));
        break;
    case Gesture::TapAnywhere:
        game_.tapAt(anyPoint());
        break;
    case Gesture::Drag:
        drag(false);
        break;
    case Gesture::Fling:
        drag(true);
        break;
    case Gesture::LongPress: {
        const Vec2 point = pointOnAWidget(false).value_or(anyPoint());
        engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, point);
        game_.advance(0.3 + 0.1 * below(8));
        engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, point);
        break;
    }
    case Gesture::Type:
        game_.type(kWords[below(kWords.size())]);
        break;
    case Gesture::Back:
        game_.back();
        break;
    case Gesture::Wait:
        game_.advance(0.1 * (1 + below(40)));
        break;
    case Gesture::Background:
        backgroundAndReturn();
        break;
    case Gesture::Offline:
        loseTheNetwork();
        break;
    case Gesture::Link:
        openALink();
        break;
    case Gesture::Chat:
        stirTheChat();
        break;
    }
}

velloquin::TextEditBox* Monkey::boxBeingEdited()
{
    for (velloquin::TextEditBox* box : velloquin::TextEditBox::instances()) {
        if (box->isEditing())
            return box;
    }
    return nullptr;
}

void Monkey::typeInto(velloquin::TextEditBox& box)
{
    // While the keyboard is up, nothing else takes touches: a player types, or puts the keyboard away.
    if (chance(kKeyboardPutAway)) {
        if (tracing_)
            trace("put the keyboard away");
        box.closeKeyboard();
        return;
    }
    const char* word = kWords[below(kWords.size())];
    if (tracing_)
        trace(StringUtil::format("type \"%s\"", std::string(word)));
    game_.type(word);
}

void Monkey::openAgainIfTheGameEnded()
{
    if (!game_.hasExited())
        return;
    // The game ends itself on the player's word alone: once she has cleared the cache, or read the alert that the
    // server no longer serves her version. The back key only asks, and the monkey never says yes to leaving. A player
    // opens the game again, which loads anew from what it left on disk; in this process, it restarts as it does when
    // it restarts itself.
    if (!endedItself(game_.serviceCalls("exitGame"), exitsTaken_))
        throw std::runtime_error("The game has quit, though nothing ended it on purpose");
    if (tracing_)
        trace(StringUtil::format("the game has ended itself on \"%s\", and is opened again", game_.popupName()));
    ++reopenings_;
    game_.phone().reopen();
    velloquin::GameApplication::getInstance()->reloadGame();
    game_.step();
}

bool Monkey::endedItself(const std::vector<GameDriver::ServiceCall>& exits, std::size_t& taken)
{
    const std::size_t first = std::min(taken, exits.size());
    taken = exits.size();
    return std::any_of(exits.begin() + static_cast<std::ptrdiff_t>(first), exits.end(),
                       [](const GameDriver::ServiceCall& exit) { return !exit.empty() && exit.front() == "true"; });
}

void Monkey::answerAlert()
{
    const std::optional<desktop::Alert> shown = game_.alert();
    std::vector<std::string> answers;
    for (const std::string& button : shown->buttons) {
        // The activity's own question on the back key: leaving would end the run, not test the game.
        if (!button.empty() && button != "Leave")
            answers.push_back(button);
    }
    if (answers.empty())
        throw std::runtime_error("The alert \"" + shown->title + "\" can only be answered by leaving the game");
    const std::string& answer = answers[below(answers.size())];
    if (tracing_)
        trace("answer \"" + shown->title + "\" with " + answer);
    game_.answerAlert(answer);
}

void Monkey::noteScreens()
{
    // Asked of the scene, which knows its layer: a search by name would go through every node on each step.
    const Node* stage = velloquin::MainScene::gameLayer();
    if (!stage || !isWithin(stage, engine::director().getRunningScene()))
        return;
    std::set<std::string> shown;
    for (const Node* child : stage->getChildren()) {
        if (child->isVisible() && dynamic_cast<const velloquin::PlacableLayout*>(child))
            shown.insert(widgets::className(*child));
    }
    // Scenes and popups may sit inside others, and so does the filter panel that a shelf or the dressing room opens.
    widgets::forEachVisible([&](Node& node) {
        if (dynamic_cast<const velloquin::PushedSceneBase*>(&node))
            shown.insert(widgets::className(node));
        else if (const auto* panel = dynamic_cast<const velloquin::FilterLayout*>(&node))
            shown.insert(filterPanelView(*panel));
    });
    for (const std::string& screen : shown) {
        if (!screensShown_.contains(screen)) {
            ++screenArrivals_[screen];
            if (screen == "ConnectionErrorPopup")
                givesUpOnTheConnection_ = chance(kRestartChance);
            else if (screen == "LoadScene")
                moveTheLanding();
            if (tracing_) {
                // A dialog says why: a refused entry, a failed purchase.
                velloquin::PlacableLayout* popup = widgets::topPopup();
                const bool isDialog = screen == "ConfirmationPopup" && popup && widgets::className(*popup) == screen;
                trace(screen + " comes up" +
                      (isDialog ? ": " + StringUtil::join(widgets::textsBelow(*popup), " | ") : std::string()));
            }
        }
    }
    screensShown_ = std::move(shown);
}

bool Monkey::runErrand()
{
    if (!errand_) {
        if (options_.errands.empty() || below(kStepsBetweenErrands) != 0)
            return false;
        int sum = 0;
        for (const Errand& each : options_.errands)
            sum += each.weight;
        int pick = below(sum);
        errand_ = &options_.errands.front();
        while (pick >= errand_->weight)
            pick -= (errand_++)->weight;
        errandStop_ = 0;
        errandText_.clear();
        errandMisses_ = 0;
        errandEndsAtStep_ = stepsTaken_ + kLongestErrand;
        if (tracing_)
            trace("errand " + errand_->name);
        if (!errand_->link.empty()) {
            game_.openLink(errand_->link);
            return true;
        }
    }
    if (stepsTaken_ >= errandEndsAtStep_) {
        if (tracing_)
            trace("give up on the errand " + errand_->name);
        errand_ = nullptr;
        return false;
    }
    // While the game loads or the connection fails, the player waits, or answers the dialog, and goes nowhere else.
    if (game_.isShown("ConnectionErrorPopup") || game_.isShown("LoadScene")) {
        perform(chance(0.5) ? Gesture::TapWidget : Gesture::Wait);
        return true;
    }
    const std::vector<Stop> stop = stopInView();
    std::vector<Node*> found;
    std::vector<std::string> kinds;
    std::vector<Node*> candidates = touchables(true);
    // A text box opens its keyboard on a touch too, though it is none of the widgets that the monkey presses at
    // random: a player with intent types where a name is asked for, then goes on.
    for (velloquin::TextEditBox* box : velloquin::TextEditBox::instances()) {
        if (box->isRunning() && widgets::isOnScreen(*box) && liesOnTop(*box))
            candidates.push_back(box);
    }
    for (Node* node : candidates) {
        const std::string kind = describe(*node);
        if (tracing_)
            kinds.push_back(kind);
        // A text box only where a stop picks its widgets by what they are, as a name's box.
        const bool isABox = dynamic_cast<const velloquin::TextEditBox*>(node) != nullptr;
        const bool named = std::any_of(stop.begin(), stop.end(), [&](const Stop& each) {
            return (!isABox || each.passes) && isAtStop(*node, kind, each);
        });
        if (named)
            found.push_back(node);
    }
    if (tracing_)
        trace("errand " + errand_->name + " at stop " + std::to_string(errandStop_) + " finds " +
              std::to_string(found.size()) + " of " + StringUtil::join(kinds, " "));
    if (found.empty()) {
        if (scrollTowardsTheStop(stop))
            return true;
        if (scrollOnFor(stop))
            return true;
        // A popup that came up on its own, such as the news of the day, a question or a tour of the screen the road
        // has reached, is answered or closed on the way; the player's patience is for the road alone.
        const Node* popup = widgets::topPopup();
        if (popup && std::none_of(stop.begin(), stop.end(),
                                  [&](const Stop& each) { return widgets::className(*popup) == each.screen; })) {
            perform(chance(0.5) ? Gesture::TapWidget : Gesture::Back);
            return true;
        }
        // The next screen may still be on its way, behind a transition or a reply.
        if (++errandMisses_ > kErrandPatience) {
            if (tracing_)
                trace("give up on the errand " + errand_->name);
            errand_ = nullptr;
            return false;
        }
        game_.advance(1);
        return true;
    }
    // One kind of the widgets named, and then one widget of it: a list of forty houses is one choice, as its search
    // button is.
    std::vector<std::string> kindsFound;
    for (const Node* node : found) {
        if (std::find(kindsFound.begin(), kindsFound.end(), describe(*node)) == kindsFound.end())
            kindsFound.push_back(describe(*node));
    }
    const std::string& kind = kindsFound[below(kindsFound.size())];
    std::erase_if(found, [&](const Node* node) { return describe(*node) != kind; });
    const Node& chosen = *found[below(found.size())];
    if (tracing_)
        trace("errand " + errand_->name + " on " + describe(chosen));
    game_.tapAt(pointWithin(widgets::visibleArea(chosen), 0.4 + below(20) / 100.0, 0.4 + below(20) / 100.0));
    // A player with intent waits for what she pressed to answer before she looks for the next widget: a menu that
    // slides in, a card that fills.
    game_.settle();
    errandMisses_ = 0;
    errandText_.clear();
    if (++errandStop_ == errand_->stops.size()) {
        ++errandsRun_[errand_->name];
        errand_ = nullptr;
    }
    return true;
}

bool Monkey::scrollOnFor(const std::vector<Stop>& stop)
{
    for (const Stop& each : stop) {
        if (each.scrolling.empty())
            continue;
        for (Node* node : touchables(true)) {
            if (!isNamed(describe(*node), each.scrolling))
                continue;
            // A stop found by scrolling is as patient as one that waits: a list without the widget ends the errand.
            if (++errandMisses_ > kErrandPatience)
                return false;
            const Rect area = widgets::visibleArea(*node);
            const Vec2 from = pointWithin(area, 0.5, 0.1);
            if (tracing_)
                trace("errand " + errand_->name + " scrolls on through " + each.scrolling);
            game_.dragBetween(from, {from.x, from.y + area.size.height * 0.5f});
            game_.settle();
            return true;
        }
    }
    return false;
}

std::vector<Monkey::Stop> Monkey::stopInView()
{
    std::vector<Stop> stop = errand_->stops[errandStop_];
    // Of the rows that the stop names by their texts, the player has one in mind once their list shows, whether it is
    // in view or further down: those in view would otherwise be taken every time.
    if (errandText_.empty()) {
        std::vector<std::string> texts;
        bool listShown = false;
        for (const Stop& each : stop) {
            if (each.showing.empty())
                continue;
            texts.push_back(each.showing);
            const Node* row = game_.find(each.screen);
            listShown |= row && widgets::isOnScreen(*row);
        }
        if (!listShown)
            return stop;
        errandText_ = texts[below(texts.size())];
        if (tracing_)
            trace("errand " + errand_->name + " looks for \"" + errandText_ + "\"");
    }
    std::erase_if(stop, [&](const Stop& each) { return !each.showing.empty() && each.showing != errandText_; });
    return stop;
}

bool Monkey::isAtStop(Node& node, const std::string& kind, const Stop& stop) const
{
    if (stop.inAList)
        return &node == game_.find(stop.screen + "." + stop.widget);
    if (!(isNamed(kind, stop.widget) || (stop.widget != "*" && isNamed(namesFromTheStage(node), stop.widget))) ||
        !isWithinScreen(node, stop.screen) || (stop.passes && !stop.passes(node)))
        return false;
    if (stop.showing.empty())
        return true;
    // The text is the row's, such as a message's subject, beside the row's button rather than on it.
    auto* layout = node.findAncestor<velloquin::PlacableLayout>();
    if (!layout)
        return false;
    const std::string wanted = StringUtil::getUpperString(stop.showing);
    const std::vector<std::string> texts = widgets::textsBelow(*layout);
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return StringUtil::getUpperString(text) == wanted; });
}

bool Monkey::scrollTowardsTheStop(const std::vector<Stop>& stop)
{
    // The row that the stop names, or the row that the player has in mind.
    std::string path;
    const Node* target = nullptr;
    for (const Stop& each : stop) {
        if (each.inAList)
            path = each.screen + "." + each.widget;
        else if (!each.showing.empty())
            path = each.screen + ".[=" + each.showing + "]";
        if (!path.empty() && (target = game_.find(path)))
            break;
    }
    // A row that the list has not made yet lies further down: the player scrolls on from a row in view, as patiently
    // as she waits for a screen.
    const auto wanted = std::find_if(stop.begin(), stop.end(), [](const Stop& each) { return !each.showing.empty(); });
    const bool scrollingOn = !target && wanted != stop.end();
    if (scrollingOn) {
        target = game_.find(wanted->screen);
        if (!target || !widgets::isOnScreen(*target) || ++errandMisses_ > kErrandPatience)
            return false;
    } else if (!target || widgets::isOnScreen(*target)) {
        return false;
    }
    // A row that stands in no list just now (its popup is being built or taken down, under another one) is looked for
    // again, and a popup that came up over the list is answered first.
    const auto* list = target->findAncestor<velloquin::PlacableScrollView>();
    if (!list || !liesOnTop(*list))
        return false;
    const Rect window = widgets::visibleArea(*list);
    if (window.size.width < kSmallestTarget || window.size.height < kSmallestTarget)
        return false;
    // One drag of half a window a step, towards the row, so that it passes through the window on its way and is not
    // flung past it.
    // Further down a list is lower on the screen, or further right.
    const Vec2 towards = scrollingOn ? (list->isVertical() ? Vec2(0, -1) : Vec2(1, 0))
                                     : target->getWorldBoundingBox().center() - window.center();
    const Vec2 offset = list->isVertical() ? Vec2(0, towards.y > 0 ? -window.size.height / 2 : window.size.height / 2)
                                           : Vec2(towards.x > 0 ? -window.size.width / 2 : window.size.width / 2, 0);
    if (tracing_)
        trace("errand " + errand_->name + " scrolls towards " + describe(*target));
    const Vec2 before = target->getWorldBoundingBox().center();
    game_.dragBetween(window.center() - offset / 2, window.center() + offset / 2);
    game_.settle();
    if (scrollingOn)
        return true;
    // A list at its end, or one that did not take the drag, counts as a step in vain.
    const Node* after = game_.find(path);
    return after && after->getWorldBoundingBox().center().distance(before) >= 1;
}

void Monkey::moveTheLanding()
{
    if (options_.landings.empty())
        return;
    const std::string& landing = options_.landings[below(options_.landings.size())];
    if (tracing_)
        trace("the next launch lands on " + landing);
    server_.control("set_account", JsonObject().add("state", JsonObject().add("landing_scene", landing)).text());
}

std::vector<std::string> Monkey::screensNeverReached() const
{
    std::vector<std::string> missed;
    for (const auto& [name, factory] : *velloquin::getClassMap()) {
        if (!screenArrivals_.contains(name))
            missed.push_back(name);
    }
    return missed;
}

std::string Monkey::reach() const
{
    std::vector<std::string> screens;
    for (const auto& [screen, arrivals] : screenArrivals_)
        screens.push_back(screen + " " + std::to_string(arrivals));
    std::vector<std::string> errands;
    for (const auto& [errand, runs] : errandsRun_)
        errands.push_back(errand + " " + std::to_string(runs));
    return StringUtil::format("%s; %d kinds of widget pressed; errands run to their end: %s; the game ended itself %d "
                              "times",
                              StringUtil::join(screens, ", "), static_cast<int>(presses_.size()),
                              errands.empty() ? std::string("none") : StringUtil::join(errands, ", "), reopenings_);
}

namespace {

/// Clearing the cache ends the application on purpose, which would end the run instead of testing the game.
bool endsTheGame(const Node& node)
{
    for (const Node* at = &node; at; at = at->getParent()) {
        if (at->getName() == "generic_option_sub_txt_clearCache")
            return true;
    }
    return false;
}

} // namespace

std::vector<Node*> Monkey::touchables(bool preferTopPopup) const
{
    std::vector<Node*> found;
    widgets::forEachVisible([&](Node& node) {
        const auto* delegate = dynamic_cast<const TouchDelegate*>(&node);
        if (!delegate || !delegate->getIsTouchEnabled() || !delegate->isListenerEnabled() || !node.isRunning())
            return;
        if (endsTheGame(node))
            return;
        const Rect area = widgets::visibleArea(node);
        if (area.size.width >= kSmallestTarget && area.size.height >= kSmallestTarget)
            found.push_back(&node);
    });
    const Node* popup = preferTopPopup ? widgets::topPopup() : nullptr;
    if (popup) {
        std::vector<Node*> inPopup;
        std::copy_if(found.begin(), found.end(), std::back_inserter(inPopup),
                     [&](const Node* node) { return isWithin(node, popup); });
        if (!inPopup.empty())
            return inPopup;
    }
    return found;
}

Node* Monkey::leastPressed(const std::vector<Node*>& candidates)
{
    // A shelf's dozens of tiles are one kind, and count as much as a bar's single button. The kinds keep the order of
    // the screen, so that the same screen and the same presses give the same choice.
    std::vector<std::pair<std::string, std::vector<Node*>>> kinds;
    for (Node* node : candidates) {
        std::string kind = describe(*node);
        const auto same =
            std::find_if(kinds.begin(), kinds.end(), [&](const auto& each) { return each.first == kind; });
        if (same == kinds.end())
            kinds.push_back({std::move(kind), {node}});
        else
            same->second.push_back(node);
    }
    std::vector<int> weights;
    int sum = 0;
    for (const auto& [kind, nodes] : kinds) {
        const auto pressed = presses_.find(kind);
        weights.push_back(std::max(1, kFreshWeight / (1 + (pressed == presses_.end() ? 0 : pressed->second))));
        sum += weights.back();
    }
    int pick = below(sum);
    std::size_t at = 0;
    while (pick >= weights[at])
        pick -= weights[at++];
    ++presses_[kinds[at].first];
    const std::vector<Node*>& nodes = kinds[at].second;
    return nodes[below(nodes.size())];
}

std::optional<Vec2> Monkey::pointOnAWidget(bool preferLists)
{
    std::vector<Node*> candidates = touchables(!chance(0.1));
    // A dialog that offers nothing but its restart, such as the one after a final failure or once its retries have
    // timed out, is restarted. The one that says the network is gone goes away by itself once it is back, so while
    // the device is offline a player waits for it.
    if (!givesUpOnTheConnection_ &&
        (waitsForTheNetwork() ||
         std::any_of(candidates.begin(), candidates.end(), [](const Node* node) { return isRetryButton(*node); })))
        std::erase_if(candidates, [](const Node* node) { return isRestartButton(*node); });
    if (preferLists) {
        std::vector<Node*> lists;
        std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(lists), [](const Node* node) {
            return dynamic_cast<const velloquin::PlacableScrollView*>(node) != nullptr;
        });
        if (!lists.empty())
            candidates = std::move(lists);
    }
    if (candidates.empty())
        return std::nullopt;
    const Node& chosen = preferLists ? *candidates[below(candidates.size())] : *leastPressed(candidates);
    if (tracing_)
        trace("on " + describe(chosen));
    return pointWithin(widgets::visibleArea(chosen), below(100) / 100.0, below(100) / 100.0);
}

Vec2 Monkey::anyPoint()
{
    return pointWithin({{}, engine::director().getWinSize()}, below(1000) / 1000.0 * 1.6 - 0.3,
                       below(1000) / 1000.0 * 1.6 - 0.3);
}

void Monkey::drag(bool fast)
{
    const Vec2 from = pointOnAWidget(true).value_or(anyPoint());
    const engine::Size window = engine::director().getWinSize();
    const bool vertical = chance(0.7);
    const float reach = static_cast<float>(below(1000) - 500) / 1000.0f;
    const Vec2 offset = vertical ? Vec2(0, reach * window.height) : Vec2(reach * window.width, 0);
    if (fast)
        game_.flingBetween(from, from + offset);
    else
        game_.dragBetween(from, from + offset);
}

void Monkey::backgroundAndReturn()
{
    game_.background();
    if (chance(0.5))
        game_.skipTime(below(2000));
    else
        game_.step(below(30));
    game_.foreground();
}

void Monkey::loseTheNetwork()
{
    if (offlineEndsAtStep_ >= 0)
        return;
    if (holdEndsAtStep_ >= 0) {
        game_.releaseReplies();
        holdEndsAtStep_ = -1;
    }
    game_.goOffline();
    offlineEndsAtStep_ = stepsTaken_ + 3 + below(kLongestOffline);
}

void Monkey::openALink()
{
    const char* link = kLinks[below(kLinks.size())];
    if (tracing_)
        trace(std::string("open ") + link);
    game_.openLink(link);
}

void Monkey::stirTheChat()
{
    try {
        switch (below(4)) {
        case 0:
            if (tracing_)
                trace("the chat server drops the connection");
            server_.control("chat_drop");
            break;
        case 1:
            server_.control(
                "chat_say",
                JsonObject().add("user_id", options_.mate).add("text", kChatLines[below(kChatLines.size())]).text());
            break;
        case 2:
            server_.control("chat_say", JsonObject()
                                            .add("user_id", options_.mate)
                                            .add("kind", 2)
                                            .add("text", "")
                                            .add("image_url", options_.lookShareUrl)
                                            .text());
            break;
        default:
            server_.control("chat_ask_advice",
                            JsonObject().add("user_id", options_.mate).add("looks_count", 1 + below(3)).text());
            break;
        }
    } catch (const std::exception& refusal) {
        // Mates who are not in a room yet, or a player without one, have nobody to talk to.
        if (tracing_)
            trace(std::string("the chat refused: ") + refusal.what());
    }
}

void Monkey::noteVote(const TestServer::Request& call)
{
    const std::string pair = call["outfit_pair"];
    const std::size_t cut = pair.find('_');
    if (cut == std::string::npos)
        return;
    votesSent_.insert({std::strtoll(call["event_id"].c_str(), nullptr, 10),
                       std::strtoll(pair.substr(0, cut).c_str(), nullptr, 10),
                       std::strtoll(pair.substr(cut + 1).c_str(), nullptr, 10)});
}

void Monkey::watchRequests()
{
    const auto note = [](std::vector<std::string>& recent, const std::string& name) {
        recent.push_back(name.substr(0, name.find('?')));
        if (recent.size() > kRecentNames)
            recent.erase(recent.begin());
    };
    // A hold counts the journal's entries, so the journal is kept while one is out. One question a step, since the
    // server is asked after every step.
    const bool clearing = holdEndsAtStep_ < 0;
    const auto [calls, downloads] = server_.callsAndDownloads("", clearing);
    for (std::size_t at = calls_.counted; at < calls.size(); ++at) {
        note(recentCalls_, calls[at].name);
        if (tracing_) {
            const std::string taken = calls[at].details["fault"].GetString();
            trace("call " + calls[at].name + (taken.empty() ? "" : " takes the fault " + taken));
        }
        if (calls[at].name == "SubmitVote")
            noteVote(calls[at]);
    }
    for (std::size_t at = downloads_.counted; at < downloads.size(); ++at)
        note(recentDownloads_, downloads[at].name);
    plan(calls_, calls);
    plan(downloads_, downloads);
    if (clearing)
        calls_.counted = downloads_.counted = 0;
}

void Monkey::plan(FaultPlan& plan, const std::vector<TestServer::Request>& requests)
{
    // The armed fault is spent once a request has taken it. A request seen after the arming may have come before it:
    // counted as spent, the fault would still wait for the next request, which a hold armed meanwhile for that
    // request would then not hold.
    bool spent = false;
    for (std::size_t at = plan.counted; at < requests.size(); ++at) {
        const std::string taken = requests[at].details["fault"].GetString();
        spent = spent || (!taken.empty() && taken != "hold");
    }
    plan.seen += requests.size() - plan.counted;
    plan.counted = requests.size();
    if (plan.armed && spent) {
        plan.armed = false;
        plan.nextFaultAt = plan.seen + 1 + below(kMostRequestsBetweenFaults);
    }
    if (!plan.armed && offlineEndsAtStep_ < 0 && plan.seen >= plan.nextFaultAt)
        armFault(plan);
}

void Monkey::armFault(FaultPlan& plan)
{
    // The server's ways of failing a call, each as likely as the others. A reply that cannot be read is one way, in
    // four forms: were each form as likely as a whole way, two faults in five would be a final failure, which the
    // player can only answer by restarting the game, and the restart would be the likely end of a fault.
    static const std::vector<std::vector<Fault>> kCallFaults{
        {Fault::HttpError},     {Fault::Drop}, {Fault::Metadata},
        {Fault::Delay},         {Fault::Hold}, {Fault::CutBody, Fault::Truncate, Fault::Garbage, Fault::Corrupt},
        {Fault::WrongSignature}};
    // A download is not signed and carries no orders; one that cannot be read is only a damaged file.
    static constexpr std::array kDownloadFaults{Fault::HttpError, Fault::Drop,     Fault::Delay,   Fault::Hold,
                                                Fault::CutBody,   Fault::Truncate, Fault::Garbage, Fault::Corrupt};
    const Fault fault = [&] {
        if (plan.forDownloads)
            return kDownloadFaults[below(kDownloadFaults.size())];
        const std::vector<Fault>& way = kCallFaults[below(kCallFaults.size())];
        return way[below(way.size())];
    }();
    if (fault == Fault::Hold) {
        holdOne(plan);
        plan.nextFaultAt = plan.seen + 1 + below(kMostRequestsBetweenFaults);
        return;
    }

    int value = 0;
    if (fault == Fault::HttpError)
        value =
            plan.forDownloads ? kDownloadStatuses[below(kDownloadStatuses.size())] : kStatuses[below(kStatuses.size())];
    else if (fault == Fault::Metadata)
        value = kOrderTypes[below(kOrderTypes.size())];
    else if (fault == Fault::Delay)
        value = 10 * (1 + below(30));
    if (tracing_)
        trace(StringUtil::format("fault %d (%d) for %s", static_cast<int>(fault), value, plan.target));
    server_.fault(plan.target, fault, 1, value);
    plan.armed = true;
}

void Monkey::holdOne(const FaultPlan& plan)
{
    const std::vector<std::string>& recent = plan.forDownloads ? recentDownloads_ : recentCalls_;
    if (holdEndsAtStep_ >= 0 || recent.empty())
        return;
    const std::string& target = recent[below(recent.size())];
    if (tracing_)
        trace("hold " + target);
    game_.holdReply(target);
    holdEndsAtStep_ = stepsTaken_ + 3 + below(40);
}

void Monkey::endFaults()
{
    if (holdEndsAtStep_ >= 0)
        game_.releaseReplies();
    holdEndsAtStep_ = -1;
    if (offlineEndsAtStep_ >= 0)
        game_.goOnline();
    offlineEndsAtStep_ = -1;
    server_.clearFaults();
    for (FaultPlan* plan : {&calls_, &downloads_}) {
        plan->armed = false;
        plan->nextFaultAt = plan->seen + 1 + below(kMostRequestsBetweenFaults);
    }
}

void Monkey::calmDown()
{
    endFaults();
    // A player who is typing puts the keyboard away before going on; while it is up, nothing else takes touches.
    for (velloquin::TextEditBox* box : velloquin::TextEditBox::instances()) {
        if (box->isEditing())
            box->closeKeyboard();
    }
    for (int round = 0; round < kCalmingRounds; ++round) {
        game_.settle();
        openAgainIfTheGameEnded();
        if (game_.alert()) {
            answerAlert();
            continue;
        }
        if (engine::eventDispatcher().isEnabled() && takesTouches())
            return;
        game_.advance(kCalmingWait);
    }
    throw std::runtime_error(StringUtil::format("No widget on screen takes a touch, %d seconds after the faults ended "
                                                "(touches are %s, top popup: \"%s\"%s).\n%s",
                                                static_cast<int>(kCalmingRounds * kCalmingWait),
                                                engine::eventDispatcher().isEnabled() ? "let through" : "switched off",
                                                game_.popupName(), tutorialSteps(), game_.describeScreen()));
}

void Monkey::finish()
{
    calmDown();
    // A stalled loading screen offers its retry only after a minute.
    for (int round = 0; round < kFinishingRounds; ++round) {
        if (isPlaying())
            return;
        if (tracing_)
            trace(StringUtil::format("finishing: top popup \"%s\", connection dialog %d, loading %d, top bar \"%s\"",
                                     game_.popupName(), game_.isShown("ConnectionErrorPopup"),
                                     game_.isShown("LoadScene"), velloquin::hud().getText("txt")));

        if (game_.alert())
            answerAlert();
        else if (velloquin::TextEditBox* box = boxBeingEdited())
            box->closeKeyboard();
        else if (!widgets::topPopup() && game_.isShown(kPlayAsAGuest))
            // A player who logged out, and finds the welcome of a device without one, plays on as a new one.
            game_.tap(kPlayAsAGuest);
        else if (const auto retry =
                     std::ranges::find_if(kRetriesOfTheLoad, [&](const char* path) { return game_.isShown(path); });
                 retry != kRetriesOfTheLoad.end() && !widgets::topPopup())
            // A popup over the loading screen, as the sign-in that it offers, covers the retry: it closes first.
            game_.tap(*retry);
        else if (const Node* restart = onlyWayOnIsRestart())
            // A calm player who is offered nothing but the restart takes it.
            game_.tapAt(pointWithin(widgets::visibleArea(*restart), 0.5, 0.5));
        else if (widgets::topPopup() && engine::eventDispatcher().isEnabled()) {
            // Most popups close on the back key, the others on one of their buttons.
            if (round % 2 == 0)
                game_.back();
            else if (const std::optional<Vec2> button = pointOnAWidget(false))
                game_.tapAt(*button);
        }
        game_.settle();
        game_.advance(kCalmingWait);
    }
    if (isPlaying())
        return;
    throw std::runtime_error(
        StringUtil::format("The game never came back to a screen to play on, %d seconds after the faults ended "
                           "(top popup: \"%s\", connection dialog: %s, loading: %s, top bar: \"%s\").\n%s",
                           static_cast<int>(kCalmingRounds * kCalmingWait + kFinishingRounds * kCalmingWait),
                           game_.popupName(), game_.isShown("ConnectionErrorPopup") ? "shown" : "not shown",
                           game_.isShown("LoadScene") || game_.isShown("LoadingScene") ? "shown" : "not shown",
                           velloquin::hud().getText("txt"), game_.describeScreen()));
}

bool Monkey::waitsForTheNetwork() const
{
    const velloquin::ConnectionErrorPopup* dialog = velloquin::ConnectionErrorPopup::connectionPopup;
    return offlineEndsAtStep_ >= 0 && dialog &&
           dialog->getErrorType() == velloquin::ConnectionErrorPopup::ErrorType::ConnectivityLost;
}

const Node* Monkey::onlyWayOnIsRestart() const
{
    if (!game_.isShown("ConnectionErrorPopup") || !engine::eventDispatcher().isEnabled())
        return nullptr;
    const std::vector<Node*> candidates = touchables(true);
    if (std::any_of(candidates.begin(), candidates.end(), [](const Node* node) { return isRetryButton(*node); }))
        return nullptr;
    const auto restart =
        std::find_if(candidates.begin(), candidates.end(), [](const Node* node) { return isRestartButton(*node); });
    return restart == candidates.end() ? nullptr : *restart;
}

bool Monkey::isPlaying() const
{
    if (game_.isShown("ConnectionErrorPopup") || game_.isShown("LoadScene"))
        return false;
    // The top bar has its figures once the player's data is in.
    const std::string line = velloquin::hud().getText("txt");
    return line.find(velloquin::HudTopLayout::getFontSymbol("cash")) != std::string::npos;
}

bool Monkey::takesTouches()
{
    for (Node* node : touchables(false)) {
        const engine::Ref<Node> kept = node;
        auto* delegate = dynamic_cast<TouchDelegate*>(node);
        bool reached = false;
        const TouchDelegate::PhaseDelegate probe = [&reached] { reached = true; };
        delegate->addTouchBeganDelegate(probe);
        const Vec2 point = widgets::visibleArea(*node).center();
        engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Began, point);
        engine::eventDispatcher().dispatchTouch(engine::TouchPhase::Cancelled, point);
        delegate->removeTouchBeganDelegate(probe);
        if (reached)
            return true;
    }
    return false;
}

} // namespace test
