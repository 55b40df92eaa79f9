/*
 * Shows a profile page in the scene's scroll view and adds lines under it that open the user's
 * closet, looks and liked items in a popup. The lines can only follow once the page is ready,
 * which is learned in two ways: the page's own callback after it creates its modules, or a
 * scheduled check that waits for the page's header. Adding the lines stops that check, and one
 * flag records that they have been added. A reload of the page adds them again.
 */
#include "Controllers/Profiles/ProfileController.h"

#include "Engine/Base/Scheduler.h"
#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Profiles/ModalModuleItemPopupSceneData.h"
#include "Layouts/Profiles/ProfileHeaderAlt.h"
#include "Layouts/Profiles/ProfileLayout.h"
#include "Platform/LocalizationManager.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/PlacableSprite.h"

namespace velloquin {

namespace {

constexpr const char* kCreateLayoutLaterKey = "ProfileController::createLayoutLater";

// A line's localization key and the tag its row gets in the list. The table is indexed by the
// enumerator, so its order must match the enumeration.
struct LineItemRow {
    const char* titleKey;
    const char* tag;
};

// By LineItem.
constexpr LineItemRow kLineItems[] = {
    {"closet", "closet"},
    {"looks", "looks"},
    {"liked_garments", "liked_garments"},
    {"liked_looks", "liked_looks"},
    {"liked_brands", "liked_brands"},
};

} // namespace

// A negative id stands for the player: -1 becomes the cached user id, while 0 and above are kept.
ProfileController::ProfileController(PushedSceneBase* scene, std::int32_t userId)
    : userId(userId >= 0 ? userId : HudTopLayout::getCachedUserID())
{
    // The parent scene must be set before initialize, which hands the scene and its scroll view to
    // the page.
    setParentScene(scene);
    initialize();
}

ProfileController::~ProfileController()
{
    // The scheduled check captures this controller by plain pointer and must not run after its
    // destruction.
    engine::scheduler().unscheduleAllForTarget(this);
    page = nullptr;
}

bool ProfileController::isOwnProfile() const
{
    return userId == HudTopLayout::getCachedUserID();
}

void ProfileController::initialize()
{
    page =
        engine::make<ProfileLayout>(getParentScene(), getScrollView(), nullptr, userId, ProfileLayout::kAboutPage, -1);
    page->setCanChangePicture(true);
    // Cleared before the check is scheduled and the callback set, as both paths raise it once the
    // lines are there.
    intializedLayout = false;
    engine::scheduler().schedule(this, kCreateLayoutLaterKey, [this](float dt) { createLayoutLater(dt); });
    if (isOwnProfile() && page->getHeader())
        letPictureOpenPicker();
    page->setCreateModulesCallback([this] {
        intializedLayout = true;
        addLineItems(true);
    });
    GuidedFlowManager::fireEvent("CONTROLLER_LOADED", std::string("ProfileController"));
}

// Needs a page with a header; both callers test for it first.
void ProfileController::letPictureOpenPicker()
{
    page->getHeader()->assignProfileBtnCallback({page.get(), &ProfileLayout::showImagePicker});
}

void ProfileController::createLayoutLater(float)
{
    // Returning without unscheduling keeps the check alive, so a page still lacking its header is
    // tried again on a later call.
    if (intializedLayout || !page || !page->getHeader())
        return;
    // The header may not have existed when initialize tried this, so the picture button is
    // connected here too.
    if (isOwnProfile())
        letPictureOpenPicker();
    addLineItems(false);
    intializedLayout = true;
    engine::scheduler().unschedule(this, kCreateLayoutLaterKey);
}

void ProfileController::addLineItems(bool withTags)
{
    // Whichever path adds the lines, the check ends here, so that it cannot add a second set.
    engine::scheduler().unschedule(this, kCreateLayoutLaterKey);
    // The enumerators from kCloset to kLikedBrands must be consecutive, each with a row in the
    // table.
    for (int index = kCloset; index <= kLikedBrands; ++index)
        createLineItem(localized(kLineItems[index].titleKey), index, withTags ? kLineItems[index].tag : "");
}

void ProfileController::createLineItem(const std::string& title, int index, std::string tag)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    PlacableLayout* line = PlacableLayout::createAndParseLayout("base_option_sub_icn");
    line->setGlyph("btn", "arrow_right", Fit::Shrink);
    // The tag carries the line's type to activateLineItem, which has only the tapped node to tell
    // the lines apart.
    if (auto* button = line->onTap("btn", TapHandler(this, &ProfileController::activateLineItem)))
        button->setTag(index);
    line->setText("txt_title", title, Fit::Shrink);
    // The anchor's share above the label is subtracted, so its top edge meets the parent's. In a
    // parent 60 high, a label 20 high with anchor 0.5 goes to 60 - 20 * 0.5 = 50 and spans 40 to
    // 60.
    if (auto* label = line->findOptional<PlacableLabel>("txt_title")) {
        // Without its subtitle the title rises to the top of its parent.
        if (engine::Node* parent = label->getParent())
            label->setPositionY(parent->getContentSize().height -
                                label->getContentSize().height * (1 - label->getAnchorPoint().y));
    }
    line->setChildVisible("txt_subtitle", false);
    list->addRow(line, tag);
}

void ProfileController::activateLineItem(engine::Node* sender)
{
    if (!sender)
        return;
    const int type = sender->getTag();
    auto data = engine::make<ModalModuleItemPopupSceneData>();
    data->setType(type);
    data->setUserID(userId);
    // Only the closet and the looks are loaded by pages; the liked lists are not, though the limit
    // below is set for every type.
    data->setUsePagination(type == kCloset || type == kLooks);
    data->setPageModulesLimit(kPageModulesLimit);
    data->setTitle("");
    sceneStack().pushPopup("ModalModuleItemPopup", "modal", data,
                           {.removePrevious = true, .hidePrevious = true, .animate = true});
}

void ProfileController::onApplicationWillEnterForeground()
{
    if (page)
        page->rerunActionOnEnteringForeground();
}

void ProfileController::reloadScene()
{
    if (!page)
        return;
    page->reloadScene();
    // The page built again has taken the lines under it along with its own cells; they follow it once more. Before
    // the first page the lines are still to come, from the page's first build or the check of the next frame; a page
    // that was not built again, its change being too recent, kept its cells and its lines.
    if (intializedLayout && page->getCurrentPage() != ProfileLayout::kNoPage)
        addLineItems(true);
}

} // namespace velloquin
