// Input as a person gives it, sent through the engine's real dispatch: taps and drags as touches
// in design units, typing into an edit box as its keyboard would, the return key and the device
// back key. Nothing here runs a frame; what the input causes runs inside the calls.
#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace ulvet::drive {

// The driver has one finger.
inline constexpr int kTouchId = 0;

struct InputOutcome {
    bool ok = true;
    std::string error;  // why the input could not be given

    explicit operator bool() const { return ok; }
    static InputOutcome failure(std::string why) { return {false, std::move(why)}; }
};

// The centre of the node's box in world (design) units: where a finger taps it.
engine::Vec2 worldCentre(const engine::Node& node);

// Touch down and up at one design point.
void tapAt(engine::Vec2 point);
void tapNode(const engine::Node& node);
// Down at `from`, `moves` moves along the line, up at `to`.
void drag(engine::Vec2 from, engine::Vec2 to, int moves = 4);

// Types `text` into the edit box `node`: begins editing with a tap on the box (or, when the box
// takes no tap, by opening its keyboard as the app's code can), types it one character at a time,
// then ends editing. Fails when `node` is no edit box, is hidden (and not being edited already)
// or its keyboard cannot be opened.
InputOutcome typeInto(engine::Node& node, std::string_view text);
// The return key of the edit box `node`, its keyboard opened first as for typing.
InputOutcome pressReturn(engine::Node& node);

// The device back key, pressed and released.
void pressBack();

}  // namespace ulvet::drive
