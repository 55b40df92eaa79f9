#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

class PlacableScrollView;

/// The horizontal strip of most-wanted partner items.
class DealItemsContainerLayout : public PlacableLayout {
public:
    DealItemsContainerLayout();

    void parseLayout() override;
    void onEnter() override;
    std::int64_t getObjectDataId() const override { return 0; }
    std::string getObjectType() const override { return "DealItemsContainerLayout"; }

    /// The strip; null before parsing.
    PlacableScrollView* getStrip();
};

/// One partner deal: its brand, title, description, tag pill and picture. A tap opens the partner's page. The title
/// and description take the height their text needs, and what lies below moves with them.
class DealOfferLayout : public PlacableLayout {
public:
    explicit DealOfferLayout(std::int64_t dealId);

    void parseLayout() override;
    void onEnter() override;
    std::int64_t getObjectDataId() const override { return dealId_; }
    std::string getObjectType() const override { return "DealOfferLayout"; }

    void onBtnAction(engine::Node* sender);

private:
    void fill();

    std::int64_t dealId_;
    bool filled_ = false;
};

/// A deal's two links: to the partner's page and to the deal's rules.
class DealLinksLayout : public PlacableLayout {
public:
    explicit DealLinksLayout(std::int64_t dealId);

    void parseLayout() override;
    void onEnter() override;
    std::int64_t getObjectDataId() const override { return dealId_; }
    std::string getObjectType() const override { return "DealLinksLayout"; }

    void onBtn1Action(engine::Node* sender);
    void onBtn2Action(engine::Node* sender);

private:
    void fill();

    std::int64_t dealId_;
    bool filled_ = false;
};

} // namespace velloquin
