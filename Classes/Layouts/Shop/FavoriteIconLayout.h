#pragma once

#include "Layouts/Shop/BeautyIconLayout.h"

#include <string>

namespace velloquin {

class ActionParams;
class UserGarmentsDataObject;

/// What the tiles of hair and makeup share: a caption of two lines, and a button that makes the item a favourite.
/// The player's closet model is changed at once and the server told afterwards; a refusal changes nothing back.
class FavoriteIconLayout : public BeautyIconLayout {
public:
    /// The tile stands for a whole style, which `getBrandType` names, and not for one item.
    virtual bool getIsGroup() const { return isGroup; }
    virtual void setIsGroup(bool group) { isGroup = group; }
    virtual std::string getBrandType() const { return brandType; }
    virtual void setBrandType(std::string name) { brandType = std::move(name); }
    virtual bool getIsFavorite() const { return isFavorite; }
    virtual void setIsFavorite(bool favorite) { isFavorite = favorite; }

    void activateFavoriteItem(engine::Node* sender = nullptr);
    /// Takes the state from the closet model, if that has arrived.
    void setFavoriteSelectedState();
    /// An item may be in the dressing room's list twice.
    void updateOtherLayoutsFavoriteState();
    void showCanNotFavoritePopup();
    void showFavoriteHelpTextPopup();

protected:
    /// How the server tells the kinds of favourite apart.
    enum class FavoriteType { Hair = 0, HairGroup = 1, Makeup = 2, ModernMakeup = 3 };

    FavoriteIconLayout(std::int32_t id, const char* layout);

    /// The part of entering that both kinds share.
    void showItem(const std::string& subtitle);
    std::string itemName() const;
    void labelNewTag();
    /// The game data's limit where it has one, else the one in force.
    static int limitOr(int serverLimit, int current) { return serverLimit != 0 ? serverLimit : current; }

    virtual bool isFavoriteIn(const UserGarmentsDataObject& closet) const = 0;
    /// False when there is no room for another.
    virtual bool addFavorite(UserGarmentsDataObject& closet) const = 0;
    virtual void removeFavorite(UserGarmentsDataObject& closet) const = 0;
    /// The parameters of "FavoriteItem" that say which kind of favourite this is.
    virtual ActionParams describeFavorite() const = 0;

private:
    bool storeFavorite(bool favorite) const;
    void showFavorite(bool favorite);
    void runFavoriteAction();
    void showNotice(const std::string& titleKey, const std::string& bodyKey);

    bool isGroup = false;
    std::string brandType;
    bool isFavorite = false;
};

} // namespace velloquin
