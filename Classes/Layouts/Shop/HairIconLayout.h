#pragma once

#include "Layouts/Shop/FavoriteIconLayout.h"

#include <utility>

namespace velloquin {

/// The dressing room's tile of a hair style, or of one colour of it. As a favourite, each counts on its own.
class HairIconLayout : public FavoriteIconLayout {
public:
    static inline int maxFavoriteHair = 6;

    explicit HairIconLayout(std::int32_t hairId);
    HairIconLayout(std::int32_t hairId, bool isGroup, std::string styleName);

    void onEnter() override;

private:
    void showNewTag();
    std::pair<std::int32_t, std::int32_t> favoriteEntry() const;

    bool isFavoriteIn(const UserGarmentsDataObject& closet) const override;
    bool addFavorite(UserGarmentsDataObject& closet) const override;
    void removeFavorite(UserGarmentsDataObject& closet) const override;
    ActionParams describeFavorite() const override;
};

} // namespace velloquin
