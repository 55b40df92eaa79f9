#pragma once

#include "Layouts/Shop/FavoriteIconLayout.h"

namespace velloquin {

/// The dressing room's tile of a makeup look. A classic look is a favourite by its name, whatever the skin; a modern
/// one for the face that it is shown on.
class MakeupIconLayout : public FavoriteIconLayout {
public:
    static inline int maxFavoriteMakeup = 6;
    /// For each face.
    static inline int maxFavoriteModernMakeup = 2;

    explicit MakeupIconLayout(std::int32_t makeupId);

    void onEnter() override;

    virtual bool getIsModern() const { return isModern; }
    virtual void setIsModern(bool modern) { isModern = modern; }
    virtual int getModernFace() const { return modernFace; }
    virtual void setModernFace(int faceId) { modernFace = faceId; }

private:
    void showNewTag();

    bool isFavoriteIn(const UserGarmentsDataObject& closet) const override;
    bool addFavorite(UserGarmentsDataObject& closet) const override;
    void removeFavorite(UserGarmentsDataObject& closet) const override;
    ActionParams describeFavorite() const override;

    bool isModern = false;
    int modernFace = 0;
};

} // namespace velloquin
