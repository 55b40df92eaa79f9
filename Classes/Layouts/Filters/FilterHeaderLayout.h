#pragma once

#include "Layouts/Filters/FilterDelegate.h"
#include "UI/Layout/PlacableLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace velloquin {

struct FilterDataInfo;
class FilterPillLayout;

/// The bar above a filtered garment list: a pill for each selected value, between the filter, cancel and clear
/// buttons. While it is in the scene it follows the filter model; its owner decides what taps do.
class FilterHeaderLayout : public PlacableLayout, public FilterDelegate {
public:
    FilterHeaderLayout();
    ~FilterHeaderLayout() override;

    /// Each is called with the pill. The open handler stands in while there is no select handler, and may set one.
    void setSelectPillHandler(TapHandler handler) { selectPillHandler = std::move(handler); }
    void setDeselectPillHandler(TapHandler handler) { deselectPillHandler = std::move(handler); }
    void setOpenFilterHandler(TapHandler handler) { openFilterHandler = std::move(handler); }
    /// Called after a pill has been removed by its cross.
    const std::function<void()>& getFilterDelegate() const { return filterDelegate; }
    void setFilterDelegate(std::function<void()> callback) { filterDelegate = std::move(callback); }

    PlacableButton* getBtnCancel() const { return btnCancel; }
    void setBtnCancel(PlacableButton* button) { btnCancel = button; }
    PlacableButton* getBtnClear() const { return btnClear; }
    void setBtnClear(PlacableButton* button) { btnClear = button; }
    PlacableButton* getBtnFilter() const { return btnFilter; }
    void setBtnFilter(PlacableButton* button) { btnFilter = button; }

    bool hasPills() const { return !pills.empty(); }
    const std::vector<engine::Ref<FilterPillLayout>>& getPills() const { return pills; }
    void addPill(FilterDataInfo* value);
    void removePillByName(const std::string& name);
    void removePill(engine::Node* /*pill*/) {}
    void clearAllHandler();
    /// Removes the pills but not the selection. Ignored during a purchase.
    void clearHorizontalScrollview(engine::Node* sender = nullptr);

    /// While the panel is open the cancel button takes the place of the filter button.
    void showCloseOptions(bool show);
    void showOnlyTitle();

    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    std::string getObjectType() const override { return "FilterHeaderLayout"; }

private:
    void selectPill(engine::Node* pill);
    void deselectPill(engine::Node* pill);
    void backHandler();
    void removePillCell(FilterPillLayout& pill);
    void showPillControls();
    void stopFollowingModel();

    TapHandler selectPillHandler;
    TapHandler deselectPillHandler;
    TapHandler openFilterHandler;
    std::vector<engine::Ref<FilterPillLayout>> pills;
    PlacableScrollView* pillRow = nullptr;
    PlacableButton* btnCancel = nullptr;
    PlacableButton* btnClear = nullptr;
    PlacableButton* btnFilter = nullptr;
    std::function<void()> filterDelegate;
    /// The scene filters by other means, so later selections must not bring the pills back over the title.
    bool titleOnly_ = false;
};

} // namespace velloquin
