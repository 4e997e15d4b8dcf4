// The app's one picker pop-up: the opener chooses the list with SetType, names itself as the
// delegate and adds it as child 100; the picker reports through the delegate and never removes itself.
// A touch that no row takes, and the device back key, report the mode's dismissal value.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/QVSelDelegate.h"
#include "engine/Event.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

class Sel : public engine::Scene, public engine::ScrollViewDelegate {
public:
    // A new Sel, or null when its initialisation fails. It does not show itself.
    static Sel* createScene();

    // Mode 0, the full-screen dim layer (child 99), the touch handlers and the back key.
    bool init() override;

    // Stores the mode (SelMode) and adds that mode's list. Openers call it once.
    void SetType(int mode);
    // The toast form: a dark band with `text` on line `line`; any touch dismisses it.
    void SetText(const char* text, int line);
    void setDelegate(QVSelDelegate* receiver) { delegate = receiver; }

    // Bound to the rows of the pop-up, language and display-currency lists (v = row) and to the
    // close button (v = SelDismissed).
    void menuCallback(engine::Ref* sender, int v);
    // Bound to the rows of the scrolling lists.
    void menuCallback3(engine::Ref* sender, int unused, int row);

    // The picker's own touch handlers get the touches that no row, button or list takes.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    ENGINE_TYPE_NAME(Sel, Scene);

    std::int32_t mode = 0;
    // Not owned.
    QVSelDelegate* delegate = nullptr;

    Sel() = default;

protected:
    ~Sel() override = default;

private:
    void addPopup(int rows);
    void addCallingCodes();
    void addLanguages();
    void addWallets();
    void addDisplayCurrencies(bool withIcons);
    // Reports the dismissal value of the mode for a touch outside the rows; nothing below 2.
    void reportOutsideTouch();
    void reportBackKey();
    void report(int v);
};
