/*
 * Builds the scene on demand and keeps its layers in a map by name. launch takes the scene from
 * singleton, adds the two layers and hands it to the director; later callers reach the layers by
 * name or through gameLayer. Nodes added to the scene pass through attachChild, which redirects
 * them to the game layer, while adoptLayer switches that off to put a new layer on the scene
 * itself.
 */
#include "UI/MainScene.h"

#include "Engine/Base/Director.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Scene/Layer.h"

namespace velloquin {

using engine::Layer;

MainScene* MainScene::instance = nullptr;

MainScene::~MainScene()
{
    if (instance == this)
        instance = nullptr;
}

MainScene* MainScene::singleton()
{
    if (!instance)
        instance = engine::create<MainScene>();
    return instance;
}

void MainScene::launch()
{
    MainScene* scene = singleton();
    const engine::Size size = engine::director().getVisibleSize();
    scene->addLayer(kGameLayer, size)->setTag(kGameLayerTag);
    scene->addLayer(kConnectionErrorLayer, size);
    if (engine::director().getRunningScene() != scene)
        engine::director().runScene(scene);
}

Layer* MainScene::gameLayer()
{
    return instance ? instance->getLayerByName(kGameLayer) : nullptr;
}

Layer* MainScene::getLayerByName(const std::string& name) const
{
    const auto entry = layers.find(name);
    return entry == layers.end() ? nullptr : entry->second;
}

Layer* MainScene::addLayer(const std::string& name)
{
    if (name.empty() || layers.contains(name))
        return getLayerByName(name);
    return adoptLayer(name, engine::make<Layer>());
}

Layer* MainScene::addLayer(const std::string& name, engine::Size size)
{
    Layer* layer = addLayer(name);
    if (layer)
        layer->setContentSize(size);
    return layer;
}

Layer* MainScene::addLayer(const std::string& name, engine::Size size, engine::Color4 color)
{
    // A layer that exists comes back as it is: size and colour count at creation alone, whereas
    // the overload without a colour resizes the layer it finds.
    if (name.empty() || layers.contains(name))
        return getLayerByName(name);
    return adoptLayer(name, engine::make<engine::ColorLayer>(color, size));
}

Layer* MainScene::addLayer(const std::string& name, engine::Size size, engine::Color4 color, int tag)
{
    Layer* layer = addLayer(name, size, color);
    if (layer)
        layer->setTag(tag);
    return layer;
}

void MainScene::attachChild(engine::Node* child)
{
    Layer* game = forwardChildren ? getLayerByName(kGameLayer) : nullptr;
    if (game)
        game->addChild(child, child->getLocalZOrder());
    else
        Scene::attachChild(child);
}

Layer* MainScene::adoptLayer(const std::string& name, Layer* layer)
{
    layers[name] = layer;
    // The map already holds the new layer, so with forwarding on the game layer would be added to
    // itself and a later layer would end up inside the game layer.
    forwardChildren = false;
    addChild(layer, 0, name);
    forwardChildren = true;
    return layer;
}

} // namespace velloquin
