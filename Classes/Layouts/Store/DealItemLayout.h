#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// One featured item of a partner, in a strip of most-wanted items: its brand, name, price, sale price and likes,
/// with the garment's photo. A tap opens the partner's page.
class DealItemLayout : public PlacableLayout {
public:
    DealItemLayout(std::int64_t featuredId, int likes);

    /// A parsed, autoreleased row.
    static DealItemLayout* create(std::int64_t featuredId, int likes);

    void parseLayout() override;
    void onEnter() override;
    std::int64_t getObjectDataId() const override { return featuredId_; }
    std::string getObjectType() const override { return "DealItemLayout"; }

    void onBtnAction(engine::Node* sender);

    /// A partner's address as the web view opens it: "http://" before one that does not start with "http".
    static std::string withScheme(const std::string& url);

private:
    void fill();

    std::int64_t featuredId_;
    int likes_;
    bool filled_ = false;
};

} // namespace velloquin
