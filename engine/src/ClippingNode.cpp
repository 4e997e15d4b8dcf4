/*
 * Holds a stencil node by reference and passes its own enter, exit and cleanup on to it. The
 * isRunning checks keep the stencil from entering or leaving twice.
 */
#include "engine/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createNode<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createNode<ClippingNode>(stencil);
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_.get() == stencil) return;
    // This reference keeps the old stencil alive after stencil_ lets go of it, so onExit and
    // cleanup can still run on it.
    RefPtr<Node> old = stencil_;
    stencil_ = stencil;
    if (old && old->isRunning()) {
        old->onExit();
        old->cleanup();
    }
    if (stencil_ && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    // The stencil leaves before this node does, the reverse of the order in onEnter.
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

}  // namespace engine
