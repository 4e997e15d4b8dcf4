// The busy overlays (a dark box with the timer animation under a full-screen touch blocker, and the
// home screen's full-screen dim variant) and the check-information message box. The screen that
// holds an overlay is remembered weakly: a destroyed screen reads as null and a hide through it
// does nothing.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "engine/Action.h"
#include "engine/Animate.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

constexpr float kFrameDelay = 0.1f;
constexpr int kTimerFrames = 12;

// A node of the running scene: only such a node may take over the overlay's owner, so a late
// handler of a replaced screen cannot strand the running screen's overlay.
bool isInRunningScene(const engine::Node* node) {
    const engine::Node* running = engine::Director::getInstance()->getRunningScene();
    for (const engine::Node* at = node; at; at = at->getParent()) {
        if (at == running) return true;
    }
    return false;
}

void removeOverlayChildren(engine::Node* node, int tag) {
    node->removeChildByTag(tag);
    node->removeChildByTag(tag + 1);
}

// The timer's twelve frames as one animation, looked up by name once and again only when the frame
// cache changes: every busy overlay shows it. Never destroyed: engine objects must not outlive the
// engine's own statics.
struct TimerFrames {
    std::uint64_t cacheGeneration = std::numeric_limits<std::uint64_t>::max();
    engine::RefPtr<engine::SpriteFrame> first;
    engine::RefPtr<engine::Animation> animation;
};

const TimerFrames& timerFrames() {
    static auto* timer = new TimerFrames();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (timer->cacheGeneration == cache->generation()) return *timer;
    timer->cacheGeneration = cache->generation();
    timer->first = cache->getSpriteFrameByName("001_Timer-hd.png");
    timer->animation = nullptr;
    if (!timer->first) return *timer;
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= kTimerFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%03d_Timer-hd.png", i);
        frames.push_back(cache->getSpriteFrameByName(name));
    }
    timer->animation = engine::Animation::createWithSpriteFrames(frames, kFrameDelay);
    return *timer;
}

// The timer image "001_Timer-hd.png" running the twelve frames endlessly; null without the sheet.
engine::Sprite* createTimerImage() {
    const TimerFrames& timer = timerFrames();
    engine::Sprite* image = engine::Sprite::createWithSpriteFrame(timer.first.get());
    if (!image) return nullptr;
    if (engine::Animation* animation = timer.animation.get()) {
        if (engine::Animate* animate = engine::Animate::create(animation)) {
            image->runAction(engine::RepeatForever::create(animate));
        }
    }
    return image;
}

// The names the two nodes of a busy overlay carry, so that showing it again can tell it is up.
constexpr std::string_view kBusyBoxName = "busy";
constexpr std::string_view kBusyBlockerName = "blocker";

// Whether `target` shows, with `tag` and `z`, the busy overlay Loading2 builds.
bool isShownBusyOverlay(const engine::Node* target, int tag, int z) {
    const engine::Node* blocker = target->getChildByTag(tag);
    const engine::Node* box = target->getChildByTag(tag + 1);
    return blocker && box && blocker->getName() == kBusyBlockerName && box->getName() == kBusyBoxName &&
           blocker->getLocalZOrder() == z + 3 && box->getLocalZOrder() == z + 1 && blocker->isVisible() &&
           box->isVisible();
}

// A menu whose single item is `face`, taking every touch that reaches it.
engine::Menu* createTouchBlocker(engine::Node* face, engine::Size visible) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(face, face, nullptr);
    item->setPosition(visible.width / 2, visible.height / 2);
    return engine::Menu::create(item);
}

}  // namespace

void QV_Header::Loading(engine::Node* screen, bool show, int tag, int z) {
    if (!screen) return;
    if (show) {
        loadingScene = screen;
        Loading2(screen, true, tag, z);
        return;
    }
    if (isInRunningScene(screen)) loadingScene = screen;
    if (screen->getChildByTag(tag)) removeOverlayChildren(screen, tag);
}

void QV_Header::Loading2(engine::Node* screen, bool show, int tag, int z) {
    if (!show) {
        // A late handler of a replaced screen must not take down the running screen's overlay.
        if (screen && !isInRunningScene(screen)) return;
        if (screen && screen->getChildByTag(tag)) {
            removeOverlayChildren(screen, tag);
            return;
        }
        if (engine::Node* owner = loadingScene.get()) removeOverlayChildren(owner, tag);
        return;
    }

    engine::Node* target = screen ? screen : loadingScene.get();
    if (!target) return;
    // Shown twice, the overlay stays as it is, never stacked: a chain of requests shows it for
    // each one, and building it anew each time is most of what a short reply costs.
    if (isShownBusyOverlay(target, tag, z)) {
        loadingScene = target;
        return;
    }
    if (target->getChildByTag(tag)) removeOverlayChildren(target, tag);
    loadingScene = target;

    const engine::Size visible = ulvet::visibleSize();
    engine::LayerColor* box = engine::LayerColor::create(ulvet::palette::kDimmer, 100, 100);
    box->setPosition(visible.width / 2 - 50, visible.height / 2 - 50);
    if (engine::Sprite* timer = createTimerImage()) {
        timer->setPosition(50, 50);
        timer->setScale(0.4f);
        box->addChild(timer);
    }
    box->setName(std::string(kBusyBoxName));
    target->addChild(box, z + 1, tag + 1);

    engine::LayerColor* clear =
        engine::LayerColor::create(ulvet::palette::kClear, visible.width, visible.height);
    engine::Menu* blocker = createTouchBlocker(clear, visible);
    blocker->setName(std::string(kBusyBlockerName));
    target->addChild(blocker, z + 3, tag);
}

void QV_Header::Loading3(engine::Node* screen, bool show, int tag, int z) {
    engine::Node* target = screen ? screen : fullLoadingScene.get();
    if (!target) return;
    target->removeChildByTag(tag);
    if (!show) return;
    fullLoadingScene = target;

    const engine::Size visible = ulvet::visibleSize();
    engine::LayerColor* dim =
        engine::LayerColor::create(ulvet::palette::kDimmer, visible.width, visible.height);
    // The animation runs unseen: the home screen's sync shows only the dim layer.
    if (engine::Sprite* timer = createTimerImage()) {
        timer->setPosition(visible.width / 2, visible.height / 2);
        timer->setOpacity(0);
        dim->addChild(timer);
    }
    target->addChild(createTouchBlocker(dim, visible), z, tag);
}

void QV_Header::endKill(engine::Node* node, int tag) {
    if (!node) return;
    if (isInRunningScene(node)) loadingScene = node;
    if (node->getChildByTag(tag)) removeOverlayChildren(node, tag);
}

void QV_Header::MSGPop() {
    ulvet::showMessage({});
}
