/*
 * Sets up the nodes that cover the screen: scenes, layers and layers with a flat colour. Scene and
 * Layer size themselves to the director's visible area through one helper, and LayerColor runs
 * that set-up first and then applies its own size and colour. One scene type at a time can be
 * named to make its init fail.
 */
#include "engine/Scene.h"

#include <cstdio>
#include <string>

#include "engine/Director.h"

namespace engine {

namespace {
std::string& refusedSceneType() {
    static std::string name;
    return name;
}

void fillScreen(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2(0.5f, 0.5f));
    node.setContentSize(Director::getInstance()->getVisibleSize());
}
}  // namespace

Scene* Scene::create() {
    return createNode<Scene>();
}

bool Scene::init() {
    // An empty name refuses nothing. A name stays in force until replaced, so each later scene of
    // that type fails too.
    if (!refusedSceneType().empty() && typeName() == refusedSceneType()) return false;
    fillScreen(*this);
    return true;
}

void Scene::failInitialisationOf(std::string_view name) {
    refusedSceneType() = name;
}

Layer* Layer::create() {
    return createNode<Layer>();
}

bool Layer::init() {
    fillScreen(*this);
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::getInstance()->getVisibleSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createNode<LayerColor>(color, width, height);
}

bool LayerColor::init() {
    const Size size = Director::getInstance()->getVisibleSize();
    return init(Color4B{0, 0, 0, 0}, size.width, size.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    Layer::init();
    // Has to follow Layer::init, which would overwrite this size with the visible one.
    setContentSize(Size(width, height));
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

std::string LayerColor::debugImage() const {
    // With channels up to 255 the longest text has 21 characters, so it fits with its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "rgba(%u,%u,%u,%u)", getColor().r, getColor().g, getColor().b,
                  getOpacity());
    return text;
}

}  // namespace engine
