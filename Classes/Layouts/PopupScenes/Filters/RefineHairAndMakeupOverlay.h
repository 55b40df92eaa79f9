#pragma once

#include "Layouts/PopupScenes/Filters/RefineFlyout.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

class DynamicButton;
class FilteredDressingScene;
class PlacableLayoutWithInfo;

/// The flyout in which the player narrows the hair or the makeup list by style and colour tags. It edits the dressing
/// room's lists of ticked tags in place; the garment filter model has no part in it.
class RefineHairAndMakeupOverlay : public RefineFlyout {
public:
    using TagIds = std::vector<std::int32_t>;
    enum TagKind { kStyle = 0, kColor = 1 };

    RefineHairAndMakeupOverlay();

    /// Call it before parsing. The lists and the scene must outlive the flyout.
    void setData(TagIds* hairStyles, TagIds* makeupStyles, TagIds* hairColors, TagIds* makeupColors,
                 FilteredDressingScene* scene, bool hair);

    void applyFilters(engine::Node* sender) override;
    void resetFilters(engine::Node* sender) override;
    /// Applies, unless nothing is ticked and nothing was touched.
    void activateCloseBtn(engine::Node* sender) override;
    void closeHairAndMakeupOverlay() { close(); }
    void onEnter() override;

    int getTotalFilterCount() const;
    bool getIsFilterSelected(int kind, std::int32_t id) const;

    bool getStylesShowing() const { return stylesShowing; }
    void setStylesShowing(bool value) { stylesShowing = value; }
    bool getColorsShowing() const { return colorsShowing; }
    void setColorsShowing(bool value) { colorsShowing = value; }
    FilteredDressingScene* getDressScene() const { return dressScene; }
    void setDressScene(FilteredDressingScene* value) { dressScene = value; }
    bool getHairShowing() const { return hairShowing; }
    void setHairShowing(bool value) { hairShowing = value; }
    bool getAnyChange() const { return anyChange; }
    void setAnyChange(bool value) { anyChange = value; }

    // For the dressing room's refine headers: a summary of the ticked tags, and their number.
    static inline std::string hairFilteringType;
    static inline std::string makeupFilteringType;
    static inline int numberOfHairFilters = 0;
    static inline int numberOfMakeupFilters = 0;
    /// "Reset" is offered again at the next opening.
    static inline bool canResetHair = false;
    static inline bool canResetMakeup = false;

private:
    /// Names and ids.
    using Tags = std::vector<std::pair<std::string, std::int32_t>>;

    /// The tags of one group, and which of them are ticked.
    struct Group {
        Tags tags;
        TagIds* ticked = nullptr;
    };

    struct Groups {
        Group styles;
        Group colors;
    };

    const Group& shown(int kind) const;
    TagIds& ticked(int kind) const { return *shown(kind).ticked; }
    bool& canResetShown() const { return hairShowing ? canResetHair : canResetMakeup; }

    std::string title() const override;
    bool hasChangesToReset() const override { return canResetShown(); }
    void didClose() override;

    void createBaseFilterLook(int openIndex) override;
    void addGroup(const std::string& titleKey, TagKind kind, bool open);
    void addTypesFromVector(const Tags& tags, TagKind kind);
    void addImageToButton(DynamicButton* button, const std::string& name, std::int32_t id) const;
    std::string resourceName(std::int32_t id) const;

    void activateFilterbutton(engine::Node* sender);
    void activateDropDownFilters(engine::Node* sender);
    void removeTag(int kind, std::int32_t id);
    void removeFirstColorTag();
    void resetTags();
    void modifyReset();
    void updateFilterCategoryCount();
    std::string summary() const;

    bool stylesShowing = true;
    bool colorsShowing = true;
    FilteredDressingScene* dressScene = nullptr;
    bool hairShowing = true;
    /// A tag was tapped, or the tags were reset.
    bool anyChange = false;
    Groups hair_;
    Groups makeup_;
    /// Each tag's glyph or swatch, by its id.
    std::map<std::int32_t, std::string> tagResources_;
    std::vector<engine::Ref<PlacableLayout>> groupHeaders_;
};

} // namespace velloquin
