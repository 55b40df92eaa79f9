/*
 * Turns a tutorial step's JSON into the data of a tip bubble and stamps each instance with the
 * time it was made. Parsing overwrites a field only when its member is present, apart from the
 * arrow's place, which is read each time; the message and the handlers are left untouched.
 */
#include "Layouts/PopupScenes/Tutorials/GenericTipPopupData.h"

#include "Data/Json/GameJSONNamedMembers.h"
#include "Data/Json/GameJSONValue.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/SceneDataJson.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"

namespace velloquin {

REGISTER_SCENE_DATA(GenericTipPopupData);

GenericTipPopupData::GenericTipPopupData() : creationMillis(engine::Clock::milliseconds()) {}

engine::Ref<SceneDataBase> GenericTipPopupData::clone() const
{
    auto copy = engine::make<GenericTipPopupData>(*this);
    // The copy constructor has just carried over the original's time. Stamping again makes the
    // copy's age count from its own making, not from when the step was parsed.
    copy->creationMillis = engine::Clock::milliseconds();
    return copy;
}

void GenericTipPopupData::parseJson(const GameJSONValue& json)
{
    // Every tip step of an instruction set makes one when its set is built: its members are found in one walk.
    enum Key {
        // These index the names below, so both lists must keep the same order; kKeys comes last
        // and so equals their count, which sizes the array.
        ToUpperCase,
        HasClickQuad,
        ManualClose,
        ButtonLabel,
        ButtonLabel2,
        ArrowLocation,
        OffsetX,
        OffsetY,
        kKeys
    };
    const bool tablet = DeviceInfo::isDeviceTabletType();
    const std::array<std::string_view, kKeys> names = {"to_upper_case",
                                                       "has_click_quad",
                                                       "manual_close",
                                                       "button_label",
                                                       "button_label_2",
                                                       "arrow_location",
                                                       tablet ? "tablet_offset_x" : "phone_offset_x",
                                                       tablet ? "tablet_offset_y" : "phone_offset_y"};
    const GameJSONNamedMembers member(json, names);
    // A missing member leaves the field at the default it was constructed with.
    const auto readPresent = [&](Key key, auto& field) {
        if (member.has(key))
            readValue(member[key], field);
    };
    readPresent(ToUpperCase, toUpperCase);
    readPresent(HasClickQuad, hasClickQuad);
    readPresent(ManualClose, manualClose);
    if (member.has(ButtonLabel))
        yesLabel = localized(member[ButtonLabel].GetString());
    if (member.has(ButtonLabel2))
        noLabel = localized(member[ButtonLabel2].GetString());
    arrowLocation = member[ArrowLocation].GetInt();
    readPresent(OffsetX, offset.x);
    readPresent(OffsetY, offset.y);
}

} // namespace velloquin
