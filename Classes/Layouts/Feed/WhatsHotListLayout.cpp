/*
 * Builds one titled strip from a JSON module. onEnter finds the scroll view and posts work orders,
 * and the module's type decides which builder runs. Looks take two stages: buildListItems only
 * collects their ids in pendingOutfitIds_, and buildOutfitModules turns them into cards batch by
 * batch. Players get cells at once, with an entry in cellRecords_ under the cell's index, from
 * which loadCell rebuilds the content that unloadCell drops. Cards and shop items have no entry
 * and keep their content. The builders need strip_, which onEnter sets before it posts them.
 */
#include "Layouts/Feed/WhatsHotListLayout.h"

#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/Store/ShopOnlineFeaturedItemsDataObject.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Layouts/Feed/FacebookProfileLayout.h"
#include "Layouts/Feed/WhatsHotInviteLayout.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/Profiles/ProfileModuleLayout.h"
#include "Layouts/Store/DealItemLayout.h"
#include "Network/WorkQueue.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Scroll/ScrollCell.h"
#include "UI/Widgets/PlacableContainer.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace velloquin {

namespace {

constexpr int kBuildPriority = 10;
// Counts the ids taken, not the cards made: ten ids of which four have no cached owner give six
// cards.
constexpr std::size_t kLooksPerWorkOrder = 10;
constexpr const char* kBuildList = "creating_hot_outfits";
constexpr const char* kBuildFeatured = "create_featured_list";

// A module without a type counts as looks, so its list is built whether or not Facebook is linked.
std::string typeOf(const GameJSONValue& module)
{
    return module.HasMember("type") ? module["type"].GetString() : "outfit";
}

/// The user name of the look's owner, when both models are cached.
std::optional<std::string> ownerNameOf(std::int64_t outfitId)
{
    std::string ownerId;
    if (const auto outfit = readModel<UserOutfitDataObject>(outfitId))
        ownerId = outfit->userId;
    else
        return std::nullopt;
    // The look holds its owner's id as text while profiles are read by number, hence the
    // conversion.
    const auto owner = readModel<UserProfileDataObject>(StringUtil::convert<std::int64_t>(ownerId));
    return owner ? std::optional(owner->userName) : std::nullopt;
}

} // namespace

WhatsHotListLayout::WhatsHotListLayout(const GameJSONValue& module, const GameJSONValue& reply)
    : PlacableLayout("hot_list"), module_(module), reply_(reply)
{
    sheetTextureFromPlist = true;
}

WhatsHotListLayout::~WhatsHotListLayout()
{
    // Orders still queued hold this layout's address, so they are withdrawn before it goes away.
    WorkQueue::getInstance()->removeWorkers(this);
}

void WhatsHotListLayout::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();
    if (engine::Node* divider = findOptional("div_bg"))
        divider->setPositionY(1.0f);
    strip_ = findOptional<PlacableScrollView>("content");
    if (strip_) {
        strip_->setScrollDirection(PlacableScrollView::ScrollDirection::Horizontal);
        strip_->loadCellDelegate = {this, &WhatsHotListLayout::loadCell};
        strip_->unloadCellDelegate = {this, &WhatsHotListLayout::unloadCell};
    }
    if (module_.HasMember("title"))
        setText("txt_title", module_["title"].GetString(), Fit::Shrink);
    setText("txt_subtitle", module_.HasMember("sub_title") ? module_["sub_title"].GetString() : "", Fit::Shrink);

    const std::int64_t facebookId =
        readField(HudTopLayout::getCachedUserID(), &UserDetailsDataObject::facebookId, std::int64_t{0});
    const std::string type = typeOf(module_);
    // These three types need no Facebook link: with a facebookId of 0 an "outfit" list is still
    // built, while a "facebook_user" list takes the else branch.
    if (facebookId != 0 || type == "profile_user" || type == "outfit" || type == "shop_online_featured_items") {
        if (engine::Node* signup = findOptional("signup")) {
            signup->setVisible(false);
            PlacableContainer::disableTouchofChildren(signup, false);
        }
        if (type == "shop_online_featured_items")
            postWork(this, kBuildFeatured, &WhatsHotListLayout::buildFeaturedItemList, kBuildPriority);
        else
            postWork(this, kBuildList, &WhatsHotListLayout::buildListItems, kBuildPriority);
    } else {
        // Friends of a player who has not linked Facebook: no list, but the way to link.
        setText("signup.btn_facebook", module_.HasMember("action") ? module_["action"].GetString() : "Log In",
                Fit::Shrink);
        onTap("signup.btn_facebook", &WhatsHotListLayout::showSignup);
    }
    // Posted on either path, but it has work only once buildListItems has collected ids, so it
    // comes after that order. With nothing pending it returns and does not post itself again.
    postWork(this, kBuildList, &WhatsHotListLayout::buildOutfitModules, kBuildPriority);
}

void WhatsHotListLayout::addSpacer()
{
    auto* spacer = engine::create<PlacableLayout>("hot_list_spacer");
    spacer->sheetTextureFromPlist = true;
    spacer->parseIfEmpty();
    strip_->addData(spacer, false, {}, false, {});
}

void WhatsHotListLayout::buildListItems()
{
    if (!strip_ || !module_.HasMember("list"))
        return;
    auto profileType = FacebookProfileLayout::kProfileStyleRating;
    std::string listType = "outfit";
    GameJSONValue places;
    GameJSONValue scores;
    // Both fields are needed to choose a profile style. With either missing, listType stays
    // "outfit" and the values of the list are read as look ids.
    if (module_.HasMember("type") && module_.HasMember("data")) {
        listType = module_["type"].GetString();
        profileType = FacebookProfileLayout::profileTypeOf(listType, module_["data"].GetString());
        if (profileType == FacebookProfileLayout::kCustom) {
            places = module_["list_place"];
            scores = module_["list_data"];
        }
    }
    const bool isCustom = profileType == FacebookProfileLayout::kCustom;
    // A custom list has a rank and a score for each row: it ends with the shorter of its two arrays.
    const int customRows = static_cast<int>(std::min(places.Size(), scores.Size()));

    addSpacer();
    int position = 0;
    for (const auto& [name, value] : module_["list"].members()) {
        if (listType == "outfit") {
            pendingOutfitIds_.push_back(value.GetInt64());
            continue;
        }
        // With 5 places and 3 scores customRows is 3, so the loop stops at position 3 instead of
        // reading past the scores.
        if (isCustom && position >= customRows)
            break;
        const long userId = static_cast<long>(value.GetInt64());
        // Outside a custom list the member's name is the rank: "7" gives 7, and a name that does
        // not start with a number gives 0.
        const int rank = isCustom ? places[position].GetInt() : std::atoi(name.c_str());
        const float customScore = isCustom ? scores[position].GetFloat() : 0;
        ScrollCell* cell = nullptr;
        if (!strip_->isRowFull()) {
            auto* row = createLayout<FacebookProfileLayout>(profileType, userId, rank, customScore);
            cell = strip_->addData(row, false, {}, false, {});
            // The empty cells added once the strip is full have no content to measure, so they
            // borrow this size.
            rowSize_ = row->getContentSize();
        } else {
            cell = strip_->addData(nullptr, false, rowSize_, true, {});
        }
        // The rank a row shows is the same built now or later: the custom list's place, else the member's name.
        cellRecords_[cell->index] = {rank, userId, customScore, false, profileType};
        ++position;
    }
    if (listType == "facebook_user") {
        ScrollCell* cell = nullptr;
        if (!strip_->isRowFull())
            cell = strip_->addData(createLayout<WhatsHotInviteLayout>(), false, {}, false, {});
        else
            cell = strip_->addData(nullptr, false, rowSize_, true, {});
        // The rank and user id of -1 belong to no player; loadCell tests isInvite first and does
        // not use them.
        cellRecords_[cell->index] = {-1, -1, 0, true, profileType};
    }
}

void WhatsHotListLayout::buildOutfitModules()
{
    if (!strip_ || pendingOutfitIds_.empty())
        return;
    const std::size_t count = std::min(kLooksPerWorkOrder, pendingOutfitIds_.size());
    // The batch leaves the pending list before any card is built, so the next order starts with
    // the ids after it. 23 ids are handled as 10, 10 and 3, and the closing spacer follows the
    // last batch.
    const std::vector<std::int64_t> batch(pendingOutfitIds_.begin(), pendingOutfitIds_.begin() + count);
    pendingOutfitIds_.erase(pendingOutfitIds_.begin(), pendingOutfitIds_.begin() + count);
    for (const std::int64_t outfitId : batch) {
        // A look is shown only with its owner's profile.
        const std::optional<std::string> ownerName = ownerNameOf(outfitId);
        if (!ownerName)
            continue;
        auto* card = engine::create<ProfileModuleLayout>(outfitId, *ownerName, true);
        card->setUserProfileDataFromCachedObject();
        card->parseIfEmpty();
        const float height = card->getContentSize().height;
        if (height > strip_->getContentSize().height)
            fitStripTo(height);
        strip_->addData(card, false, {}, false, {});
    }
    if (!pendingOutfitIds_.empty())
        postWork(this, kBuildList, &WhatsHotListLayout::buildOutfitModules, kBuildPriority);
    else
        addSpacer();
}

void WhatsHotListLayout::buildFeaturedItemList()
{
    if (!strip_)
        return;
    addSpacer();
    // The reply keys its likes by item id as text, while the module lists the ids of cached models
    // that hold that item id. Turning both into numbers lets them be matched.
    std::map<int, int> likesByItem;
    for (const auto& [name, value] : reply_["ShopOnlineItemsLikes"].members())
        likesByItem[std::atoi(name.c_str())] = value.GetInt();
    for (const GameJSONValue& id : module_["list"].elements()) {
        const std::string itemText = readField(id.GetInt64(), &ShopOnlineFeaturedItemsDataObject::itemId);
        const int itemId = std::atoi(itemText.c_str());
        const auto likes = likesByItem.find(itemId);
        // An item without an entry gets -1, which keeps it apart from an item with 0 likes.
        auto* item = DealItemLayout::create(id.GetInt64(), likes == likesByItem.end() ? -1 : likes->second);
        if (item->getContentSize().height != strip_->getContentSize().height)
            fitStripTo(item->getContentSize().height);
        strip_->addData(item, false, {}, false, {});
    }
}

void WhatsHotListLayout::fitStripTo(float height)
{
    // Taken before the strip is resized, since everything below moves by it. When a strip of
    // height 200 takes a cell of 260 the difference is 60: the divider goes down by 60, and this
    // layout and its outer cell each grow by 60. A smaller height gives a negative difference, and
    // the same steps shrink them.
    const float difference = height - strip_->getContentSize().height;
    strip_->setContentSize({strip_->getContentSize().width, height});
    if (engine::Node* divider = findOptional("div_bg"))
        divider->setPositionY(divider->getPositionY() - difference);
    setContentSize({getContentSize().width, getContentSize().height + difference});
    auto* outerCell = findAncestor<ScrollCell>();
    auto* outerList = outerCell ? outerCell->findAncestor<PlacableScrollView>() : nullptr;
    if (!outerCell || !outerList)
        return;
    outerCell->setContentSize({outerCell->getContentSize().width, outerCell->getContentSize().height + difference});
    outerList->adjustCellPositions(outerCell->index, difference, false);
}

void WhatsHotListLayout::loadCell(ScrollCell* cell)
{
    if (cell->getCellData())
        return;
    const auto record = cellRecords_.find(cell->index);
    if (record == cellRecords_.end())
        return;
    const CellRecord& row = record->second;
    PlacableLayout* content = nullptr;
    if (row.isInvite)
        content = createLayout<WhatsHotInviteLayout>();
    else
        content = createLayout<FacebookProfileLayout>(static_cast<FacebookProfileLayout::ProfileType>(row.profileType),
                                                      row.userId, row.rank, row.customScore);
    cell->loadCellData(content);
}

void WhatsHotListLayout::unloadCell(ScrollCell* cell)
{
    // Content is removed only where a record can bring it back. A look card or shop item has none,
    // so loadCell could not refill its cell.
    if (cell->getCellData() && cellRecords_.contains(cell->index))
        cell->removeAllChildren();
}

void WhatsHotListLayout::showSignup(engine::Node*)
{
    sceneStack().pushPopup("AccountInfoPopup", "generic", engine::make<AccountInfoPopupSceneData>(), kReplacePrevious);
}

} // namespace velloquin
