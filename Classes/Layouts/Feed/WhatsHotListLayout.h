#pragma once

#include "Data/Json/GameJSONValue.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <map>
#include <vector>

namespace velloquin {

class PlacableScrollView;
class ScrollCell;

/// One hot list of the what's-hot hub: a titled horizontal strip of looks, of players ranked by a statistic, or of
/// featured shop items; a list of Facebook friends for a player who has not linked Facebook is a sign-up cell. The
/// strip fills in work orders, looks ten at a time; once it has filled its width, players get cells of the last
/// row's size that are built as they come into view.
class WhatsHotListLayout : public PlacableLayout {
public:
    /// What a cell that is built on demand shows.
    struct CellRecord {
        int rank = 0;
        long userId = 0;
        float customScore = 0;
        bool isInvite = false;
        int profileType = 0;
    };

    /// The module is one element of the reply's "Modules".
    WhatsHotListLayout(const GameJSONValue& module, const GameJSONValue& reply);
    ~WhatsHotListLayout() override;

    std::string getObjectType() const override { return "WhatsHotListLayout"; }
    void onEnter() override;

    void buildListItems();
    void buildFeaturedItemList();
    void buildOutfitModules();
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    void showSignup(engine::Node* sender);

    const std::map<int, CellRecord>& getCellRecords() const { return cellRecords_; }

private:
    void addSpacer();
    /// The strip takes a cell's height; this layout, its cell of the outer list and the cells after that move with it.
    void fitStripTo(float height);

    GameJSONValue module_;
    GameJSONValue reply_;
    PlacableScrollView* strip_ = nullptr;
    std::vector<std::int64_t> pendingOutfitIds_;
    std::map<int, CellRecord> cellRecords_;
    engine::Size rowSize_;
};

} // namespace velloquin
