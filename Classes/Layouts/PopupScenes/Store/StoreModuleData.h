/*
 * Holds store rows as plain values, grouped by number in an ordered map of vectors. A row starts
 * from the defaults below and is filled through its setters, none of which checks its value or
 * touches another field. The lists store rows by value, so an object of a derived class put into
 * one keeps only its StoreModuleData part.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

/// One row of the premium store's data. What "type" means depends on the section or list it is in.
class StoreModuleData {
public:
    StoreModuleData() = default;
    StoreModuleData(const StoreModuleData&) = default;
    // The virtual destructor would suppress the implicit moves, and a growing vector would then
    // copy the strings of its rows. Declaring the moves in turn deletes the implicit copies, so
    // those are spelled out too.
    StoreModuleData(StoreModuleData&&) = default;
    StoreModuleData& operator=(const StoreModuleData&) = default;
    StoreModuleData& operator=(StoreModuleData&&) = default;
    virtual ~StoreModuleData() = default;

    virtual std::int32_t getType() const { return type_; }
    virtual void setType(std::int32_t type) { type_ = type; }
    // Refers to the row's own string: copy it if it must outlast the row or a later setTitle().
    virtual const std::string& getTitle() const { return title_; }
    // Taken by value and moved in, so a temporary is never copied.
    virtual void setTitle(std::string text) { title_ = std::move(text); }
    virtual const std::string& getSubTitle() const { return subTitle_; }
    virtual void setSubTitle(std::string text) { subTitle_ = std::move(text); }
    virtual const std::string& getDescText1() const { return descText1_; }
    virtual void setDescText1(std::string text) { descText1_ = std::move(text); }
    virtual const std::string& getDescText2() const { return descText2_; }
    virtual void setDescText2(std::string text) { descText2_ = std::move(text); }
    virtual const std::string& getDescText3() const { return descText3_; }
    virtual void setDescText3(std::string text) { descText3_ = std::move(text); }
    virtual const std::string& getImage() const { return image_; }
    virtual void setImage(std::string url) { image_ = std::move(url); }
    virtual std::int32_t getVersion() const { return version_; }
    virtual void setVersion(std::int32_t version) { version_ = version; }
    virtual const std::string& getPromoImage() const { return promoImage_; }
    virtual void setPromoImage(std::string url) { promoImage_ = std::move(url); }
    virtual const std::string& getProductName() const { return productName_; }
    virtual void setProductName(std::string name) { productName_ = std::move(name); }
    virtual const std::string& getSaleProductName() const { return saleProductName_; }
    virtual void setSaleProductName(std::string name) { saleProductName_ = std::move(name); }
    virtual bool getAlert() const { return alert_; }
    virtual void setAlert(bool alert) { alert_ = alert; }
    virtual bool getEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual const std::string& getLink() const { return link_; }
    virtual void setLink(std::string link) { link_ = std::move(link); }
    virtual bool getHasPriceDisplay() const { return hasPriceDisplay_; }
    virtual void setHasPriceDisplay(bool shown) { hasPriceDisplay_ = shown; }
    virtual std::int32_t getGarmentPackId() const { return garmentPackId_; }
    virtual void setGarmentPackId(std::int32_t id) { garmentPackId_ = id; }

private:
    std::int32_t type_ = 0;
    std::string title_;
    std::string subTitle_;
    std::string descText1_;
    std::string descText2_;
    std::string descText3_;
    std::string image_;
    // Starts at -1, so an unset version differs from one set to 0; type_ and garmentPackId_ start
    // at 0 and cannot show that difference.
    std::int32_t version_ = -1;
    std::string promoImage_;
    std::string productName_;
    std::string saleProductName_;
    bool alert_ = false;
    // A row counts as enabled until setEnabled(false), while alert_ and hasPriceDisplay_ must be
    // turned on.
    bool enabled_ = true;
    std::string link_;
    bool hasPriceDisplay_ = false;
    std::int32_t garmentPackId_ = 0;
};

/// Rows of the store's data by the number of their section or list.
using StoreModuleLists = std::map<int, std::vector<StoreModuleData>>;

} // namespace velloquin
