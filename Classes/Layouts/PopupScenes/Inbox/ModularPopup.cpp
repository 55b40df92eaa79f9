/*
 * Turns a JSON array of elements into a popup. onEnter sorts the elements into header, footer and
 * content, and parseLayoutJSON builds each content element and its children through a table of
 * factories, collecting named modules and timed actions on the way. From then on update plays the
 * actions by looking up their target modules by name. Modules in view are also told when the
 * opening transition ends and when the application returns to the foreground.
 */
#include "Layouts/PopupScenes/Inbox/ModularPopup.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Inbox/Modular/ModularContainer.h"
#include "Layouts/Inbox/Modular/ModularLevelUpBanner1.h"
#include "Layouts/Inbox/Modular/ModularLevelUpBanner2.h"
#include "Layouts/Inbox/Modular/ModularLevelUpBanner3.h"
#include "Layouts/Inbox/Modular/ModularModules.h"
#include "Layouts/Inbox/Modular/ModularVideo.h"
#include "Layouts/PopupScenes/Inbox/InboxMessagePopup.h"
#include "Layouts/PopupScenes/Inbox/ModularPopupData.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Shell/DeepLinkManager.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/Web.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

REGISTER_SCENE(ModularPopup);

namespace {

constexpr const char* kGameName = "Tivro Fashion";

/// The link record of a footer's "deep_link": only the keys that a link knows, and the two switches always.
LinkRecord footerLink(const GameJSONValue& link)
{
    LinkRecord record;
    for (const char* key : {links::kScene, links::kSecondaryScene, links::kLayoutName, links::kDataObjectNumber}) {
        // Empty strings and a zero id are left out of the record, so the link sees no key for
        // them.
        if (const std::string value = link[key].GetString(); !value.empty())
            record[key] = value;
    }
    if (const int goTo = link[links::kGoToId].GetInt(); goTo != 0)
        record[links::kGoToId] = std::to_string(goTo);
    for (const char* key : {links::kPopPrevious, links::kHidePrevious}) {
        // A switch that the link leaves out counts as on; it takes an explicit false to turn it
        // off.
        const bool on = !link.HasMember(key) || link[key].GetBool();
        record[key] = on ? "true" : "false";
    }
    return record;
}

} // namespace

ModularPopup::ModularPopup()
{
    setKeypadEnabled(true);
    // Keys are the "element_name" values of the document. A new kind of module has to be added
    // here, or parseLayoutJSON skips it.
    moduleFactories = {
        {"spacer", &ModularSpacer::create},
        {"title", &ModularTitle::create},
        {"body", &ModularText::create},
        {"img", &ModularImg::create},
        {"img_house", &ModularImgHouse::create},
        {"rewards", &ModularDailyReward::create},
        {"reward_single", &ModularRewardSingle::create},
        {"video", &ModularVideo::create},
        {"container", &ModularContainer::create},
        {"bullet", &ModularBullet::create},
        {"modularLevelUpBanner1", &ModularLevelUpBanner1::create},
        {"modularLevelUpBanner2", &ModularLevelUpBanner2::create},
        {"modularLevelUpBanner3", &ModularLevelUpBanner3::create},
    };
    // The callback holds a plain pointer to this popup, so it must not be run after the popup is
    // gone.
    actionCallback = engine::actions::call([this] { animationRunNext(); });
}

ModularPopup::~ModularPopup()
{
    setKeypadEnabled(false);
}

void ModularPopup::onEnter()
{
    // A popup opened without its data gets a default one, so the pointer read next, and the one in
    // createFooter, can be used without a check.
    if (!sceneDataAs<ModularPopupData>())
        setSceneData(engine::make<ModularPopupData>());
    auto* data = sceneDataAs<ModularPopupData>();
    // A document that is no array, or an empty one, leaves the plain generic popup.
    if (!data->layoutData.IsArray() || data->layoutData.Size() == 0) {
        GenericPopup::onEnter();
        return;
    }
    layoutData = data->layoutData;
    // If a header or footer element occurs twice, the later one wins. Metadata is dropped, and any
    // other name counts as content, in document order; names without a factory are passed over
    // later.
    for (const GameJSONValue& element : layoutData.elements()) {
        const std::string name = element["element_name"].GetString();
        if (name == "message_header")
            messageHeaderElement = element;
        else if (name == "header")
            headerElement = element;
        else if (name == "footer")
            footerElement = element;
        else if (name != "metadata")
            contentElements.push_back(element);
    }
    // The layout name and the footer button are settled before the base onEnter. The header and
    // the modules come after it, because they look up widgets and the list.
    layoutName = messageHeaderElement.Empty() ? "generic" : "generic_alt";
    if (!data->getHideFooter())
        createFooter();
    GenericPopup::onEnter();
    createHeader();
    if (PlacableScrollView* list = getScrollView()) {
        for (const GameJSONValue& element : contentElements)
            parseLayoutJSON(element, list);
    }
    // The size depends on the content, so this has to wait until the modules are in the list.
    resizePopupToContent();
    if (PlacableScrollView* list = getScrollView())
        list->clipToBounds = true;
    // Starts the per-frame update that drives the timed actions, once the modules they target
    // exist.
    scheduleUpdate();
}

void ModularPopup::createHeader()
{
    // Without a message header there is no sender to show, so a plain header supplies just its
    // title.
    if (messageHeaderElement.Empty()) {
        if (!headerElement.Empty())
            setText("header.txt_title", headerElement["title"].GetString(), Fit::Shrink);
        return;
    }
    if (!findOptional("header"))
        return;
    const std::int32_t senderId = messageHeaderElement["from_user_profile_id"].GetInt();
    if (engine::Node* slot = findOptional("header.profile_img"))
        addSenderPicture(*slot, senderId, {this, &ModularPopup::activateShowUserProfile});
    setLocalizedText("header.txt_from", "inbox_message_from", Fit::Shrink);
    // The game's name stands in when the sender's model is not at hand or has an empty user name.
    std::string name = kGameName;
    if (const auto user = readModel<UserDataObject>(senderId); user && !user->userName.empty())
        name = user->userName;
    setText("header.txt_name", name, Fit::Shrink);
}

void ModularPopup::activateShowUserProfile(engine::Node* sender)
{
    showProfileOfTaggedUser(sender);
}

void ModularPopup::createFooter()
{
    if (footerElement.Empty())
        return;
    auto* data = sceneDataAs<ModularPopupData>();
    const std::string label = localized(footerElement["button"]["text"].GetString());
    // The label is localized first and then put in capitals by the locale's rules, since the
    // document may hold a text key.
    data->setupButtonByIndex(1, StringUtil::getUpperString(label, StringUtil::getLocale()),
                             {this, &ModularPopup::activateFooterBtn});
}

void ModularPopup::activateFooterBtn(engine::Node*)
{
    if (footerElement.Empty() || !footerElement.HasMember("button"))
        return;
    const GameJSONValue button = footerElement["button"];
    // A plain link wins over a deep link when the button has both; with neither, the tap does
    // nothing.
    if (const std::string link = button["link"].GetString(); !link.empty())
        loadUrlInWebView(link, "", false);
    else if (button.HasMember("deep_link"))
        DeepLinkManager::singleton()->pushDeepLink(footerLink(button["deep_link"]), true);
}

void ModularPopup::parseLayoutJSON(const GameJSONValue& element, engine::Node* parent)
{
    const auto factory = moduleFactories.find(element["element_name"].GetString());
    // An unknown element is skipped together with its children and its actions.
    if (factory == moduleFactories.end())
        return;
    ModularBase* module = factory->second(element, this);
    if (!module)
        return;
    module->setParentModularPopup(this);
    // A repeated unique name replaces the earlier module, and actions then reach the later one.
    // The map holds a reference, so a named module outlives its removal from the list.
    if (const std::string uniqueName = element["unique_name"].GetString(); !uniqueName.empty())
        namedModules[uniqueName] = module;
    // A container that the module already has after its creation is kept; otherwise it gets the
    // parent it is built under.
    if (!module->getMainContainer())
        module->setMainContainer(parent);
    module->parseMetaData(element["metadata"]);
    // An element's actions are queued before those of its children, so the queue follows the
    // document from the outside in. The call is virtual, which lets a subclass read further keys.
    parseAllActions(element);
    for (const GameJSONValue& child : element["children"].elements())
        parseLayoutJSON(child, module);

    // The children are complete, and placed, before their parent is.
    if (auto* parentModule = dynamic_cast<ModularBase*>(parent))
        parentModule->addToMainContainer(module);
    else if (auto* list = dynamic_cast<PlacableScrollView*>(parent))
        list->addData(module);
}

void ModularPopup::parseAllActions(const GameJSONValue& element)
{
    parseElementActions(element["actions"]);
}

void ModularPopup::parseElementActions(const GameJSONValue& actionList)
{
    for (const GameJSONValue& entry : actionList.elements()) {
        // Entries are appended unsorted, and the order matters to update. With times 1.0 and 0.4
        // the second waits for the first and runs a frame after it, not at 0.4.
        actions.push_back({.json = entry,
                           .name = entry["name"].GetString(),
                           .target = entry["target"].GetString(),
                           .time = entry["time"].GetFloat(),
                           .length = entry["length"].GetFloat()});
    }
}

void ModularPopup::cancelAllActions()
{
    // List, index and timer must be reset together. If five actions had run and the index stayed
    // at 5, a new list of three would not start at all, and an old timer would make its steps due
    // too early.
    actions.clear();
    nextActionIndex = 0;
    actionTimer = 0;
}

void ModularPopup::update(float dt)
{
    actionTimer += dt;
    // One action a frame, in the list's order: a later one that is due earlier waits its turn.
    if (nextActionIndex >= actions.size() || actionTimer < actions[nextActionIndex].time)
        return;
    // Taken as a copy, with the index already moved on, because running an action may clear or
    // extend the list.
    const ModularAction action = actions[nextActionIndex++];
    // An action whose target was not built is used up without effect, and the queue goes on.
    if (ModularBase* module = findModule(action.target))
        module->runAction(action);
}

ModularBase* ModularPopup::findModule(const std::string& uniqueName) const
{
    const auto found = namedModules.find(uniqueName);
    return found == namedModules.end() ? nullptr : found->second.get();
}

int ModularPopup::levelUpDiamondReward() const
{
    // Only a banner built before the reward line is found here.
    const auto* banner = dynamic_cast<const ModularLevelUpBanner3*>(findModule("modular_level_up_banner_3"));
    // The cast gives null both for a missing module and for one of another type, so either case
    // yields 0.
    return banner ? banner->getDiamondRewardAmount() : 0;
}

std::vector<ModularBase*> ModularPopup::modulesInView() const
{
    std::vector<ModularBase*> modules;
    // The cast is needed because getScrollView is not const; the list is just read here.
    if (const PlacableScrollView* list = const_cast<ModularPopup*>(this)->getScrollView()) {
        for (ScrollCell* cell : list->getVisibleCells()) {
            for (engine::Node* child : cell->getChildren()) {
                if (auto* module = dynamic_cast<ModularBase*>(child))
                    modules.push_back(module);
            }
        }
    }
    return modules;
}

void ModularPopup::actionSequenceFinished(engine::Node* node, Transition transition)
{
    GenericPopup::actionSequenceFinished(node, transition);
    // Modules are told about the opening transition alone, and just those in view at that moment;
    // ones scrolled in later do not get this call.
    if (transition != kTransition_In)
        return;
    for (ModularBase* module : modulesInView())
        module->actionSequenceFinished(node, transition);
}

void ModularPopup::onApplicationWillEnterForeground()
{
    GenericPopup::onApplicationWillEnterForeground();
    // The modules are gathered into a separate vector first, so a module that changes the list's
    // cells does not disturb this loop.
    for (ModularBase* module : modulesInView())
        module->onApplicationWillEnterForeground();
}

} // namespace velloquin
