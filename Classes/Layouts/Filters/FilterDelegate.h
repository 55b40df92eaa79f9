#pragma once

#include "Engine/Base/Ref.h"

namespace engine {
class Node;
}

namespace velloquin {

class Avatar;
class FilterLayout;

/// The mixin of every screen that can show the slide-in filter panel. It makes the panel on first use and owns it.
class FilterDelegate {
public:
    /// The selection has changed: filter the garment list again.
    virtual void refilter() {}
    /// The screen's handler for closing the panel, if it has one.
    virtual void closeFilter(engine::Node* /*sender*/) {}
    /// Whose garments the "Wearing" category selects.
    virtual Avatar* getAvatar() { return nullptr; }
    /// Makes the panel, hidden, inside `parent`; nothing happens when it exists or the filter model is not built.
    virtual void createFilters(engine::Node* parent, bool withWearing);

    /// Makes the panel on the game layer if there is none. Null while the filter model is not built.
    FilterLayout* getFilters(bool withWearing = false);
    FilterLayout* getFiltersIfCreated() const { return panel_.get(); }
    bool isFilterInitialized() const { return getFiltersIfCreated() != nullptr; }

protected:
    FilterDelegate();
    ~FilterDelegate();

private:
    engine::Ref<FilterLayout> panel_;
};

} // namespace velloquin
