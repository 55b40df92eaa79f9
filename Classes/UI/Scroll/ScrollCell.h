#pragma once

#include "Engine/Scene/Node.h"
#include "Utilities/Delegate.h"

namespace velloquin {

class PlacableScrollView;

/// One row of a list, or one column of a horizontal one. It holds the nodes packed into it, or nothing while it is a
/// placeholder that the list's owner fills when it comes into view.
class ScrollCell : public engine::Node {
public:
    /// Puts a node into the cell, after those already there, and fits the cell to it.
    void loadCellData(engine::Node* node);
    /// The first node in the cell, or null.
    engine::Node* getCellData() const;
    /// Takes the height (in a horizontal list, the width) of `size` and shifts the later cells.
    void setCellContentSize(engine::Size size, bool animate);

    /// A section header's nodes stay at the top of the list once they have scrolled there.
    void setSectionHeader(bool header);
    bool isSectionHeader() const { return sectionHeader_; }
    bool isHeaderPinned() const { return headerPinned_; }

    /// Fades the content out, then calls `reload`.
    void reloadCellWithFade(FastDelegate0 reload);
    void fadeIn();

    void onExit() override;

    /// Pinned headers of one group other than 0 take turns: the one that pins replaces the one before it, which comes
    /// back when the later one scrolls down again. Headers of group 0 stack.
    int headerGroup = 0;
    /// The cell's row in its list, from 0.
    int index = -1;
    PlacableScrollView* owner = nullptr;

private:
    friend class PlacableScrollView;

    enum class Fade { None, In, Out };

    void fadeOut();
    void startFade(Fade fade);
    void stepFade();
    void setOpacityOfLayouts(std::uint8_t opacity);

    engine::Vec2 homePosition_;
    float packingOffset_ = 0;
    float shadowHeight_ = 0;
    float fadeAlpha_ = 0;
    Fade fade_ = Fade::None;
    bool sectionHeader_ = false;
    bool headerPinned_ = false;
    FastDelegate0 reloadDelegate_;
};

} // namespace velloquin
