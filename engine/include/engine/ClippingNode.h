// A node whose children are meant to show only where its stencil node draws (or, inverted, only
// where it does not). Headless there is no drawing: the stencil and its settings are kept for
// whoever inspects the tree, and hit tests do not clip. The stencil is not a child; it runs (its
// actions and timers) while the clipping node runs.
#pragma once

#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    ENGINE_TYPE_NAME(ClippingNode, Node);

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    // Stencil pixels with an alpha above this count; 1 (the default) uses the stencil's shape.
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    ClippingNode() = default;

protected:
    ~ClippingNode() override;

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace engine
