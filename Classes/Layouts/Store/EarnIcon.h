#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <string>

namespace velloquin {

/// One row of the store's earn list ("iap_item_4"): a title, a subtitle, a picture, and for a promotion its link.
class EarnIcon : public PlacableLayout {
public:
    EarnIcon();

    void parseLayout() override;
    void onEnter() override;

    void setTitle(const std::string& text);
    void setSubTitle(const std::string& text);
    /// A disabled row is greyed: its texts and its picture.
    void setEnabled(bool enabled);

    virtual const std::string& getLink() const { return link_; }
    virtual void setLink(const std::string& link) { link_ = link; }

    std::string getObjectType() const override { return "EarnIcon"; }

private:
    std::string link_;
};

} // namespace velloquin
