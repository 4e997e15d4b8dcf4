// Scenes and layers: full-screen containers placed by their lower-left corner. A scene is what
// the director runs; a scene may also be added as a child of the running scene (pop-ups), and
// its listeners then work until it is removed. A colour layer is a solid rectangle.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // While set, the initialisation of every scene of the type `name` fails, as it may on a device
    // short of memory: for tests of what a screen does when the next one cannot be built. An empty
    // name lets every scene be built again.
    static void failInitialisationOf(std::string_view name);
    ENGINE_TYPE_NAME(Scene, Node);
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    ENGINE_TYPE_NAME(Layer, Node);
};

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color, float width, float height);
    ENGINE_TYPE_NAME(LayerColor, Layer);
    std::string debugImage() const override;
};

}  // namespace engine
