#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Forward.h"
#include "TouchHandler/TouchEventType.h"

#include <utility>

namespace velloquin {

class GameJSONValue;

/// Base of the parameter objects that scenes and popups are opened with. Create one with `engine::make`.
class SceneDataBase : public engine::Object {
public:
    /// The registered class that the member "type" names, filled from the same object; null for an unknown type.
    static engine::Ref<SceneDataBase> createSceneDataFromJson(const GameJSONValue& json);

    /// Null for a class that does not support copying; see `Cloneable`.
    virtual engine::Ref<SceneDataBase> clone() const { return nullptr; }
    virtual void parseJson(const GameJSONValue& /*json*/) {}
    virtual void clearData() {}

    /// Whether the popup belongs to the player's own clan, and so stands and falls with the chat connection.
    virtual bool needsChat() const { return false; }

    const TapHandler& getBtn1Delegate() const { return btn1Delegate; }
    void setBtn1Delegate(TapHandler handler) { btn1Delegate = std::move(handler); }
    const TapHandler& getBtn2Delegate() const { return btn2Delegate; }
    void setBtn2Delegate(TapHandler handler) { btn2Delegate = std::move(handler); }
    const TapHandler& getBtn3Delegate() const { return btn3Delegate; }
    void setBtn3Delegate(TapHandler handler) { btn3Delegate = std::move(handler); }

private:
    TapHandler btn1Delegate;
    TapHandler btn2Delegate;
    TapHandler btn3Delegate;
};

/// Gives scene data its `clone`:  class TipData : public Cloneable<TipData> { ... };
/// The copy has every field, the three button handlers too, so that a popup opened again with it works as before.
template <class Derived, class Base = SceneDataBase>
class Cloneable : public Base {
public:
    engine::Ref<SceneDataBase> clone() const override
    {
        return engine::make<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace velloquin
