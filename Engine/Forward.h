// Forward declarations of the engine's classes, for headers that only pass them around.
#pragma once

namespace engine {

class Action; // NOLINT(bugprone-forward-declaration-namespace): the scene graph's, apart from the game's server Action
class ColorLayer;
class CustomEvent;
class CustomListener;
class EditBox;
class Event;
class EventListener;
class Image;
class KeyListener;
class Label;
class Layer;
struct Matrix4;
class MultiTouchListener;
class NineSliceSprite;
class Node;
class Object;
class ParticleSystem;
class Program;
class RadialProgress;
class Renderer;
class RenderTexture;
class Scene;
class Sprite;
class SpriteBatchNode;
class SpriteFrame;
class Texture;
class Touch;
class TouchListener;
class View;

} // namespace engine
