#pragma once

#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// The cell of one featured shop item: its picture, name, price and likes (-1 when the server gave no count).
// TODO: not built yet. There is no cell: `create` answers null, and the lists that would show one leave it out.
class DealItemLayout : public PlacableLayout {
public:
    static DealItemLayout* create(long /*itemId*/, int /*likes*/) { return nullptr; }
};

} // namespace velloquin
