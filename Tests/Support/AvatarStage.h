#pragma once

#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"

namespace test {

/// An avatar on a sheet of its own over the running game, to be dressed without the dressing room.
class AvatarStage {
public:
    /// The game must have been launched. Returns when the body is there.
    AvatarStage(GameDriver& game, TestServer& server);
    ~AvatarStage();

    velloquin::AvatarPlacableLayout& layout() const { return *layout_; }
    velloquin::Avatar& avatar() const { return *layout_->getAvatar(); }

    /// The first garment of that cut in the sample world.
    int idOf(const std::string& cut) const;
    /// Downloads the garment; null when that fails.
    velloquin::Garment* fetch(int garmentId);
    /// Downloads each garment, puts it on and waits for the figure.
    void wear(std::initializer_list<const char*> cuts);

    /// The figure as it is drawn, top row first.
    engine::Ref<engine::Image> picture() const;
    /// At a point of the 1152 by 1536 design canvas.
    engine::Color4 pixelAt(int x, int y) const;

private:
    GameDriver& game_;
    TestServer& server_;
    engine::Ref<engine::Node> sheet_;
    engine::Ref<velloquin::AvatarPlacableLayout> layout_;
};

} // namespace test
