#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/Framework/PopupScene.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace velloquin {

class GarmentIconLayout;
class ScrollCell;

/// Offers, before a look is entered, the unworn garments that would raise its bonus: a panel that slides in from the
/// side with the suggested garments and all the other unworn ones. A long list fills its rows as they come into view,
/// two tiles a row, and passes the tiles of rows that leave it on to those that enter.
class BurnUnwornPopup : public PopupScene {
public:
    BurnUnwornPopup();

    void onEnter() override;
    void postOnEnter() override;
    void onExit() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;

    void activateGarmentIcon(engine::Node* sender);
    void activateBtnCloseAndEnterEvent(engine::Node* sender);
    void activateBtnClose(engine::Node* sender);

    void populateAllItems();
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    GarmentIconLayout* createModule(std::int64_t garmentId);
    void cleanUp();

    /// The extra bonus that the offer names: the game's divisor constant times the bonus factor.
    static long bonusAmount(int divisorConstant, float bonusFactor);
    /// "2016 Fall", or "2016 Fall / 2017 Resort" for an event of two seasons; empty for an event that is not cached.
    static std::string seasonText(std::int64_t eventId);
    /// The offer's line of what more bonus there is, and for which season when it is known.
    static std::string bonusLine(long amount, const std::string& season);

protected:
    void onBackKey(engine::Event* event) override;

private:
    GarmentIconLayout* newTile(std::int64_t garmentId);
    void wireTile(GarmentIconLayout& tile);

    std::map<int, std::vector<std::int64_t>> rowGarmentIds;
    std::list<engine::Ref<GarmentIconLayout>> tilePool;
    std::vector<engine::Ref<GarmentIconLayout>> createdTiles;
    int lazyRowCount = 0;
    engine::Size lastTileSize;
};

} // namespace velloquin
