#pragma once

#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace velloquin {

class GameJSONValue;

/// One "klass" of layout elements. A widget class makes itself available to layout files with a constant in its own
/// source:
///
///     const WidgetKind kKind = WidgetKind::of<DynamicButton>("DynamicButton", "DynamicButton");
///
/// Its `createWithJSON(parent, element, layoutName)` returns the named and placed widget, autoreleased and not yet
/// added. The placer then sets `kindName` and the parent layout, calls `postCreate`, and adds and registers it.
class WidgetKind {
public:
    using Factory = engine::Node* (*)(engine::Node* parent, const GameJSONValue& element,
                                      const std::string& layoutName);

    struct Entry {
        Factory create;
        const char* kindName;
    };

    template <class Widget>
    static WidgetKind of(const char* klass, const char* kindName = "")
    {
        const Factory create = [](engine::Node* parent, const GameJSONValue& element,
                                  const std::string& layoutName) -> engine::Node* {
            return Widget::createWithJSON(parent, element, layoutName);
        };
        return WidgetKind(klass, create, kindName);
    }

    WidgetKind(const char* klass, Factory create, const char* kindName = "");

    /// Null for an unknown klass.
    static const Entry* find(std::string_view klass);
};

} // namespace velloquin
