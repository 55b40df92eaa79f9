#pragma once

#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <string>

namespace velloquin {

/// Which of a player's lists the item list shows, and how.
class ModalModuleItemPopupSceneData : public Cloneable<ModalModuleItemPopupSceneData> {
public:
    /// The lists, by type.
    enum ListType : int { kCloset = 0, kLooks = 1, kLikedGarments = 2, kLikedLooks = 3, kLikedBrands = 4 };

    virtual int getType() const { return type; }
    virtual void setType(int value) { type = value; }
    virtual std::int32_t getUserID() const { return userId; }
    virtual void setUserID(std::int32_t id) { userId = id; }
    virtual bool getUsePagination() const { return usePagination; }
    virtual void setUsePagination(bool on) { usePagination = on; }
    virtual int getPageModulesLimit() const { return pageModulesLimit; }
    virtual void setPageModulesLimit(int limit) { pageModulesLimit = limit; }
    virtual const std::string& getTitle() const { return title; }
    /// A title that is not empty replaces the list's own.
    virtual void setTitle(const std::string& text) { title = text; }

private:
    int type = -1;
    std::int32_t userId = 0;
    bool usePagination = false;
    int pageModulesLimit = 0;
    std::string title;
};

} // namespace velloquin
