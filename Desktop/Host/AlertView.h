#pragma once

#include "Desktop/Host/Alert.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Scene/Node.h"

#include <functional>
#include <optional>
#include <vector>

namespace desktop {

/// Draws an alert over the game, as the system would, and takes all input for as long as it exists.
class AlertView : public engine::Node, private engine::InputGrab {
public:
    AlertView(Alert alert, std::function<void(int button)> onAnswer);
    ~AlertView() override;

    const Alert& alert() const { return alert_; }
    /// Where the button with that text is on the screen.
    std::optional<engine::Vec2> buttonCenter(const std::string& text) const;

private:
    struct Button {
        int number;
        engine::Rect area;
    };

    void grabbedTouch(engine::TouchPhase phase, engine::Vec2 location) override;
    void grabbedKey(engine::KeyCode key, bool pressed) override;

    void addButtons(const std::vector<int>& numbers, engine::Rect area);
    void addPanel(engine::Rect area, engine::Color4 color);
    void addOnTop(engine::Node* node, engine::Vec2 position);
    std::optional<int> buttonAt(engine::Vec2 location) const;

    Alert alert_;
    std::function<void(int)> onAnswer_;
    /// A hundredth of the screen's width, or a little less on a broad screen.
    float unit_;
    std::vector<Button> buttons_;
    std::optional<int> pressed_;
};

} // namespace desktop
