/*
 * Offers a bonus for wearing unworn garments, in a panel listing suggested garments and then
 * available ones. onEnter sizes the list and has populateAllItems fill it; available rows beyond
 * the first full ones are placeholders, which loadCell fills with tiles and unloadCell empties
 * into a pool for reuse. rowGarmentIds ties the two together by mapping a row's index to its
 * garments. Picking a garment or declining pops the popup and then calls a handler from the scene
 * data; plain closing calls none.
 */
#include "Layouts/PopupScenes/Events/BurnUnwornPopup.h"

#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Events/BurnUnwornSceneData.h"
#include "Layouts/Shop/GarmentIconLayout.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "Utilities/StringUtil.h"

#include <string>

namespace velloquin {

REGISTER_SCENE(BurnUnwornPopup);

namespace {

// wireTile stores the garment's id on the button under this key and activateGarmentIcon reads it
// back.
constexpr const char* kGarmentIdTag = "garmentId";
// Serves both as the list's tiles per row and as the number of garments behind one placeholder,
// and the two have to agree.
constexpr int kTilesPerRow = 2;

} // namespace

BurnUnwornPopup::BurnUnwornPopup()
{
    enterAnimations = {{"container", {"animation_burn", "burn_slide_in"}},
                       {"dim", {"animation_event", "chat_fade_in"}}};
    exitAnimations = {{"container", {"animation_burn", "burn_slide_out"}},
                      {"dim", {"animation_event", "chat_fade_out"}}};
    forceEnterAnimations = true;
    setKeypadEnabled(true);
}

// The cast drops the fraction: 150 with a factor of 0.25 is 37.5 and gives 37. The message and the
// log both use this, so they show the same amount.
long BurnUnwornPopup::bonusAmount(int divisorConstant, float bonusFactor)
{
    return static_cast<long>(static_cast<float>(divisorConstant) * bonusFactor);
}

// Gives "2024 Spring" for an event with one collection and "2024 Spring / 2025 Summer" for one
// with two. An event that is not cached gives an empty string, which bonusLine handles.
std::string BurnUnwornPopup::seasonText(std::int64_t eventId)
{
    const auto event = readModel<EventDataObject>(eventId);
    if (!event)
        return {};
    if (!event->secondaryCollection.empty()) {
        return StringUtil::format("%d %s / %d %s", event->year, event->collection, event->secondaryYear,
                                  event->secondaryCollection);
    }
    return StringUtil::format("%d %s", event->year, event->collection);
}

std::string BurnUnwornPopup::bonusLine(long amount, const std::string& season)
{
    const std::string bonus = StringUtil::FormatWithCommas<long>(amount);
    // An event that is not cached has no season, and the line would end in "for".
    if (season.empty())
        return localized("max_unworn_sub_any_season", bonus);
    return localized("max_unworn_sub", bonus, season);
}

void BurnUnwornPopup::onEnter()
{
    parseIfEmpty();
    PopupScene::onEnter();

    setGlyph("btn_close", "cross");
    onTap("btn_close", &BurnUnwornPopup::activateBtnClose);
    setLocalizedText("footer.btn", "style_advice_nothanks", Fit::Shrink, TextFlags::UpperCase);
    onSwallowedTap("footer.btn", &BurnUnwornPopup::activateBtnCloseAndEnterEvent);

    // The backdrop beside the panel closes it too.
    onSwallowedTap("btn_hit", &BurnUnwornPopup::activateBtnClose);
    if (engine::Node* hit = find("btn_hit")) {
        // The check avoids a division by zero. A hit area 300 high in a window of 1200 is scaled
        // by 4, to cover the full height.
        if (hit->getContentSize().height > 0)
            hit->setScaleY(Placer::winHeight / hit->getContentSize().height);
        hit->setVisible(false);
    }

    // The list takes its height before its rows come, so that they hang from its top edge.
    PlacableScrollView* list = getScrollView();
    if (list) {
        // The bars are scaled before they are subtracted: with a window height of 1000, bars of
        // 100 and 150 and a scale of 1, the list is 750 high.
        const float bars = getChildSize("header").height + getChildSize("footer").height;
        list->setContentSize(
            {list->getContentSize().width, Placer::winHeight - bars * Placer::getMinScaleIfBroadDevice()});
    }
    populateAllItems();
    if (list) {
        // Attached after populateAllItems has filled rowGarmentIds, where both delegates look up
        // their rows.
        list->loadCellDelegate = {this, &BurnUnwornPopup::loadCell};
        list->unloadCellDelegate = {this, &BurnUnwornPopup::unloadCell};
    }
    // Moves the panel one width to the right, ahead of the slide in.
    if (engine::Node* container = find("container"))
        container->setPositionX(container->getPositionX() + container->getContentSize().width);
}

void BurnUnwornPopup::postOnEnter()
{
    PopupScene::postOnEnter();
    if (engine::Node* dim = find("dim"))
        dim->setScaleY(dim->getScaleY() * 2);
}

void BurnUnwornPopup::onExit()
{
    cleanUp();
    PopupScene::onExit();
}

void BurnUnwornPopup::actionSequenceFinished(engine::Node* node, Transition transition)
{
    PopupScene::actionSequenceFinished(node, transition);
    // The entrance is played once: a popup that covers this one and leaves does not slide it in again.
    forceEnterAnimations = false;
    enterAnimations.clear();
}

// Works without scene data too: the amount is then 0, the season is empty, and the message and
// both headers appear with no tiles under them.
void BurnUnwornPopup::populateAllItems()
{
    const auto* data = sceneDataAs<BurnUnwornSceneData>();
    PlacableScrollView* list = getScrollView();
    setLocalizedText("txt_title", "max_unworn_title", Fit::Shrink);
    if (!list)
        return;
    // The rows and the map are emptied together, since the map's keys are row indices and would
    // otherwise point at rows of the old list.
    list->clearData();
    rowGarmentIds.clear();
    list->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);

    const float factor = data ? data->bonusFactor : 0;
    const long amount = bonusAmount(readField(&GameDataObject::newItemsBonusDivisorConstant), factor);
    PlacableLayout* message = createAndParseLayout("style_alert_bonus_msg");
    message->setLocalizedText("txt_message", "max_unworn_body", Fit::Shrink);
    message->setText("txt_sub", bonusLine(amount, seasonText(data ? data->eventId : 0)), Fit::GrowHeight);
    list->addRow(message);

    PlacableLayout* suggested = createAndParseLayout("style_alert_bonus_header");
    suggested->setLocalizedText("txt_title", "suggested_items", Fit::Shrink, TextFlags::UpperCase);
    list->addRow(suggested);
    if (data) {
        // Each suggested garment is added as a row of its own, unlike the available ones below,
        // which share rows.
        for (const std::int64_t id : data->suggestedGarmentIds)
            list->addRow(newTile(id));
    }

    PlacableLayout* available = createAndParseLayout("style_alert_bonus_header");
    available->setLocalizedText("txt_title", "available_items", Fit::Shrink, TextFlags::UpperCase);
    list->addRow(available);

    list->nodesPerCell = kTilesPerRow;
    lazyRowCount = 0;
    if (!data)
        return;
    for (const std::int64_t id : data->availableGarmentIds) {
        // Real tiles are built until the list reports its row as full; later garments only get
        // their place reserved, and their tiles are made when the row is loaded.
        if (!list->isRowFull()) {
            GarmentIconLayout* tile = newTile(id);
            list->addData(tile);
            lastTileSize = tile->getContentSize();
        } else {
            // One placeholder stands for two garments. The first finds the count at 0, adds a
            // placeholder and leaves 1; the second adds none and leaves 2; the third finds 2, adds
            // the next placeholder and starts again from 1.
            if (lazyRowCount % kTilesPerRow == 0) {
                // Takes the size of the last tile built, so the row has its height before it holds
                // any tiles.
                list->addPlaceholder(lastTileSize);
                lazyRowCount = 0;
            }
            ++lazyRowCount;
        }
        // Has to come after the tile or placeholder is added, so that the last row is the one this
        // garment belongs to. loadCell finds it again by cell->index.
        rowGarmentIds[list->getRowCount() - 1].push_back(id);
    }
}

GarmentIconLayout* BurnUnwornPopup::newTile(std::int64_t garmentId)
{
    auto* tile = engine::create<GarmentIconLayout>(
        static_cast<std::int32_t>(garmentId), GarmentTileOptions{.btnSwallowTouches = true, .isInfoEnabled = false});
    // A tap picks the garment: the tile opens no page of its own.
    tile->isDressingRoomTile = true;
    tile->setModalButtonEnabled(false);
    // wireTile looks for the button among the tile's children, so the tile is parsed first.
    tile->parseIfEmpty();
    wireTile(*tile);
    return tile;
}

void BurnUnwornPopup::wireTile(GarmentIconLayout& tile)
{
    PlacableButton* button = tile.findButton("btn");
    if (!button)
        return;
    // Existing handlers go first, so that a tap reaches only activateGarmentIcon and a reused tile
    // does not collect a handler with each reuse.
    button->removeAllActivateHandlers();
    button->setCustomTagi(kGarmentIdTag, tile.garmentId);
    button->setActivateHandler({this, &BurnUnwornPopup::activateGarmentIcon});
    tile.setChildSwallowsTouches("btn", true);
}

GarmentIconLayout* BurnUnwornPopup::createModule(std::int64_t garmentId)
{
    GarmentIconLayout* tile = newTile(garmentId);
    // createdTiles holds a reference to each tile made for a lazy row until cleanUp.
    createdTiles.emplace_back(tile);
    return tile;
}

void BurnUnwornPopup::loadCell(ScrollCell* cell)
{
    const auto row = rowGarmentIds.find(cell->index);
    // Rows that are not in the map, such as the message, the headers and the suggested garments,
    // are left alone, as are cells that already have their tiles.
    if (row == rowGarmentIds.end() || cell->getChildrenCount() > 0)
        return;
    for (const std::int64_t id : row->second) {
        if (!tilePool.empty()) {
            const engine::Ref<GarmentIconLayout> tile = std::move(tilePool.front());
            tilePool.pop_front();
            // The old icon goes before the id changes, and the tile is wired again afterwards
            // because its button still carries the previous garment. A tile that showed garment 12
            // and now shows 40 would otherwise report 12 when tapped.
            tile->deleteGarmentIcon();
            tile->garmentId = static_cast<std::int32_t>(id);
            tile->intializeGarmentIconLayout(true);
            cell->loadCellData(tile);
            wireTile(*tile);
        } else {
            GarmentIconLayout* tile = createModule(id);
            cell->loadCellData(tile);
        }
    }
}

void BurnUnwornPopup::unloadCell(ScrollCell* cell)
{
    const auto row = rowGarmentIds.find(cell->index);
    // Only rows that loadCell can fill again are emptied; a header or suggested row taken apart
    // here would stay blank.
    if (cell->getChildrenCount() == 0 || row == rowGarmentIds.end() || row->second.empty())
        return;
    for (engine::Node* child : cell->getChildren()) {
        // The pool takes its references before the cell lets go of its children, so the tiles
        // outlive their removal.
        if (auto* tile = dynamic_cast<GarmentIconLayout*>(child))
            tilePool.emplace_back(tile);
    }
    cell->removeAllChildren(false);
}

void BurnUnwornPopup::cleanUp()
{
    createdTiles.clear();
    // Pooled tiles hang under no cell, so they are told of the exit here, before their references
    // are dropped.
    for (const engine::Ref<GarmentIconLayout>& tile : tilePool)
        tile->onExit();
    tilePool.clear();
    // With the map empty, a late call to loadCell or unloadCell finds no row and returns.
    rowGarmentIds.clear();
}

void BurnUnwornPopup::activateGarmentIcon(engine::Node* sender)
{
    const auto* data = sceneDataAs<BurnUnwornSceneData>();
    // Without a handler the tap does nothing and the popup stays open.
    if (!data || !data->garmentHandler)
        return;
    // The handler is copied and the id read before popPopup, since popping can release the popup
    // and its scene data. The handler runs last, when this popup is no longer on top.
    const BurnUnwornSceneData::GarmentHandler handler = data->garmentHandler;
    auto* tagged = dynamic_cast<PlacableBaseInterface*>(sender);
    const std::int64_t garmentId = tagged ? tagged->getCustomTagi(kGarmentIdTag) : 0;
    sceneStack().popPopup(true);
    handler(sender, garmentId);
}

void BurnUnwornPopup::activateBtnCloseAndEnterEvent(engine::Node* sender)
{
    // As with a picked garment, everything needed later is copied out before the popup is popped.
    // The amount is worked out anew from the same values as the one in the message.
    const auto* data = sceneDataAs<BurnUnwornSceneData>();
    const BurnUnwornSceneData::DeclineHandler handler = data ? data->declineHandler : nullptr;
    const std::int64_t eventId = data ? data->eventId : 0;
    const long amount =
        bonusAmount(readField(&GameDataObject::newItemsBonusDivisorConstant), data ? data->bonusFactor : 0);
    sceneStack().popPopup(true);
    handler(sender, nullptr);
    Pixlog::logAction("Event", {{"action_item", "burn_unworn"},
                                {"status", "declined"},
                                {"event_id", std::to_string(eventId)},
                                {"amount", std::to_string(amount)}});
}

void BurnUnwornPopup::activateBtnClose(engine::Node*)
{
    // Touch is given back to the popup underneath before this one is popped, while previousPopup
    // still refers to it. Unlike the footer button, this neither calls the decline handler nor
    // logs anything.
    if (PopupScene* previous = sceneStack().previousPopup.get())
        PlacableContainer::enableTouchofChildren(previous, true);
    sceneStack().popPopup(true);
}

void BurnUnwornPopup::onBackKey(engine::Event* event)
{
    // The back key acts as the cross, not as the footer button, so it does not count as declining.
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateBtnClose(nullptr);
}

} // namespace velloquin
