/*
 * Fills the settings of a dressing scene from JSON and clears the texture cache when they are
 * destroyed. Each key goes straight into its field, and a missing key leaves the default from the
 * header, so most of the room stays open unless the JSON closes it. The saved history and the
 * flags for restoring it have no key here and must be set by code.
 */
#include "Layouts/PushedScenes/Dressing/BaseDressSceneData.h"

#include "Engine/Render/TextureCache.h"
#include "Layouts/Framework/SceneDataJson.h"

namespace velloquin {

// The texture cache is shared by the engine, so this drops every cached texture and not just
// garment art. It runs for any object of this type, even one that never opened a scene.
BaseDressSceneData::~BaseDressSceneData()
{
    engine::textureCache().removeAllTextures();
}

void BaseDressSceneData::parseJson(const GameJSONValue& json)
{
    readIfPresent(json, "event_id", eventId);
    readIfPresent(json, "is_shop_enabled", isShopEnabled);
    readIfPresent(json, "is_borrow_enabled", isBorrowEnabled);
    readIfPresent(json, "text_hint_until_dressed", textHintUntilDressed);
    readIfPresent(json, "use_fake_garments", useFakeGarments);
    readIfPresent(json, "is_hair_enabled", isHairEnabled);
    readIfPresent(json, "is_makeup_enabled", isMakeupEnabled);
    readIfPresent(json, "is_skin_enabled", isSkinEnabled);
    readIfPresent(json, "is_garment_price_enabled", isGarmentPriceEnabled);
    readIfPresent(json, "show_not_decent_popup", showNotDecentPopup);
    readIfPresent(json, "is_garment_info_enabled", isGarmentInfoEnabled);
    readIfPresent(json, "filter_header_text", filterHeaderText);
    readIfPresent(json, "is_event_details_enabled", isEventDetailsEnabled);
    readIfPresent(json, "event_result_popup_enabled", eventResultPopupEnabled);
    readIfPresent(json, "is_hair_accessories_enabled", isHairAccessoriesEnabled);
    readIfPresent(json, "is_season_meter_enabled", isSeasonMeterEnabled);
    readIfPresent(json, "is_unworn_meter_enabled", isUnwornMeterEnabled);
    readIfPresent(json, "is_share_enabled", isShareEnabled);
    readIfPresent(json, "is_back_button_enabled", isBackButtonEnabled);
    readIfPresent(json, "move_garment_id_to_top_of_list", moveGarmentIdToTopOfList);
    readIfPresent(json, "enable_save_local_garments", enableSaveLocalGarments);
    readIfPresent(json, "undress_avatar_if_dressed", undressAvatarIfDressed);
    readIfPresent(json, "is_undo_btn_enabled", isUndoBtnEnabled);
    readIfPresent(json, "show_avatar_header", showAvatarHeader);
    // Stays one string, such as "12,15," with a comma after the last id as well.
    readIfPresent(json, "valid_garment_ids", validGarmentIds);
    readIfPresent(json, "is_wearing_overlay_enabled", isWearingOverlayEnabled);
    readIfPresent(json, "show_green_submit_btn_when_decent", showGreenSubmitBtnWhenDecent);
    // Without the key this stays at kDefaultSubTab, which is -1.
    readIfPresent(json, "hair_tab_controller_selected_tab_index", hairTabControllerSelectedTabIndex);
    readIfPresent(json, "makeup_tab_controller_selected_tab_index", makeupTabControllerSelectedTabIndex);
    readIfPresent(json, "fire_hair_apply_pix_logs", fireHairApplyPixLogs);
    readIfPresent(json, "fire_makeup_apply_pix_logs", fireMakeupApplyPixLogs);
}

} // namespace velloquin
