#pragma once

namespace velloquin {

class PlacableScrollView;

/// A popup that sells from a list: while a purchase runs, the store locks its list and its close button.
class PurchaseListLock {
public:
    /// The list whose rows sell; null when there is none yet.
    virtual PlacableScrollView* getIAPScrollView() = 0;
    virtual void closeBtnEnabled(bool enabled) = 0;

    /// Both at once, as a purchase starts or ends.
    void setPurchaseControlsLocked(bool locked);

protected:
    ~PurchaseListLock() = default;
};

} // namespace velloquin
