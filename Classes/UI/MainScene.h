#pragma once

#include "Engine/Forward.h"
#include "Engine/Scene/Scene.h"

#include <map>
#include <string>

namespace velloquin {

/// The one engine scene, which lives for the whole run. Whatever is added to it lands on its game layer.
class MainScene : public engine::Scene {
public:
    /// Holds every screen, popup and bar.
    static constexpr const char* kGameLayer = "game_layer";
    /// Keeps the connection-error dialog above everything else.
    static constexpr const char* kConnectionErrorLayer = "connection_error_layer";
    static constexpr int kGameLayerTag = 1337;

    ~MainScene() override;

    /// Created on first use; it lasts beyond that frame only as the director's running scene.
    static MainScene* singleton();
    /// Creates the scene with the game's two layers and has the director run it.
    static void launch();
    /// Null before the launch.
    static engine::Layer* gameLayer();

    /// Null for an empty or unknown name.
    engine::Layer* getLayerByName(const std::string& name) const;

    /// The layer of that name, which is created if need be; null for an empty name.
    engine::Layer* addLayer(const std::string& name);
    engine::Layer* addLayer(const std::string& name, engine::Size size);
    engine::Layer* addLayer(const std::string& name, engine::Size size, engine::Color4 color);
    engine::Layer* addLayer(const std::string& name, engine::Size size, engine::Color4 color, int tag);

    /// Layers stay for the run.
    void removeLayer(const std::string& /*name*/) {}

protected:
    void attachChild(engine::Node* child) override;

private:
    engine::Layer* adoptLayer(const std::string& name, engine::Layer* layer);

    static MainScene* instance;

    std::map<std::string, engine::Layer*> layers;
    bool forwardChildren = true;
};

} // namespace velloquin
