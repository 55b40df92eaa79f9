#pragma once

#include "Engine/Base/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace velloquin {

class GameJSONValue;
class PlacableLayout;

/// Creates the widgets of one layout file and finds them again by name or dotted path. A look-up that finds nothing
/// gives null. Screens use PlacableLayout::find and its relatives, which stand on this.
class JsonPlacer {
public:
    explicit JsonPlacer(PlacableLayout* layout);
    ~JsonPlacer();

    static std::unique_ptr<JsonPlacer> parseAndPlaceLayout(const GameJSONValue& document, PlacableLayout* layout);

    /// For a layout document: sets the stage, sizes `node` and creates the elements in it. For an array: creates them.
    void parseJsonObject(const GameJSONValue& value, engine::Node* node, const std::string& layoutName);
    /// Adds a widget to `parent` and registers it. The first widget registered under a name keeps it.
    void addPlaceableAt(const std::string& name, engine::Node* node, engine::Node* parent, int index = 0);
    void unload();

    engine::Node* getPlacedInstance(std::string_view name) const;
    /// Searches depth first below `node`, then `node` itself, for a widget or layout of that name.
    static engine::Node* getPlacedInstance(engine::Node* node, std::string_view name);
    /// "a.b.c": the widget a of this layout, b somewhere below it, c somewhere below that.
    engine::Node* getPlacedInstanceDotString(std::string_view path) const;
    /// A dotted path from any node, in which "[#2]" or "[?tag]" after a list selects one of its cells. A first
    /// segment containing "scroll_view" is the root layout's own list.
    static engine::Node* getPlacedInstanceDotStringSpecial(engine::Node* root, std::string_view path);
    /// The cells that a path selects; "content.[#2].-.[#5]" gives cells 2, 3 and 4.
    std::vector<engine::Node*> getPlacedInstanceDotStringSpecialRange(std::string_view path) const;
    /// Every widget that has a name, by it.
    const std::map<std::string, engine::Node*, std::less<>>& getPlacedByName() const { return placedByName; }

private:
    void sizeToElements(engine::Node* node, const GameJSONValue& elements) const;
    void createElement(const GameJSONValue& element, engine::Node* parent, const std::string& layoutName);

    PlacableLayout* ownerLayout;
    /// In creation order. They are held so that a widget which a screen has removed is still safe to look up.
    std::vector<engine::Ref<engine::Node>> placedNodes;
    std::map<std::string, engine::Node*, std::less<>> placedByName;
    std::map<std::string, engine::Node*, std::less<>> placedByIndexedName;
};

} // namespace velloquin
