// Reads the host's contact list a bounded number of bytes at a time, so that a phone with many
// thousand contacts is read over a few frames instead of stalling one. The list is first copied from
// the host a piece at a time (copying is cheaper per byte than reading, so a step copies more than it
// reads), then read; a list that already lies in this process's memory is read where it lies. In the shape
// the host writes it ({"payload":[{"name":"…","phone":"…"}, …]}, text members only) the list is read one
// contact at a time, each contact by the JSON reader on its own; any other text (numbers, nested values,
// other root members, malformed JSON) is left to the JSON parser as a whole, so the outcome is
// always the parser's.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Records.h"
#include "engine/HostBridge.h"
#include "engine/Json.h"
// (the engine's configuration first)
#include <rapidjson/reader.h>

class ContactListReader {
public:
    // `text` is the whole list; reading starts at byte `from` (past a byte order mark).
    ContactListReader(std::string text, std::size_t from);
    // The host's list, copied in over the first steps; reading starts past a byte order mark.
    explicit ContactListReader(std::unique_ptr<engine::HostTextPieces> pieces);

    // Reads about `bytes` more of the list (whole contacts); true once all of it has been read.
    // A list not in the host's shape is parsed whole in the step that finds so.
    bool step(std::size_t bytes);

    // Once read: the contacts read one by one, index by index; or, for any other list, the parser's
    // outcome (the contacts are then read from its "payload").
    std::vector<_J_MYPHONELIST>& contacts() { return contacts_; }
    const std::optional<engine::json::ParseResult>& parsed() const { return parsed_; }

private:
    enum class Phase { Copying, Opening, Contacts, Closing, Done };

    // Copies the next piece from the host; what is left of `bytes` for reading in this step.
    std::size_t copy(std::size_t bytes);
    // Reading starts past a byte order mark.
    void startPastTheMark();
    bool readOpening();
    // One contact object at the cursor, and the comma or bracket after it.
    bool readContact();
    bool readClosing();
    // Skips white space and takes `mark` when it is the next byte.
    bool readMark(char mark);
    // The next JSON value at the cursor, read by the JSON reader with `events` as its handler.
    template <typename Events>
    bool readValue(Events& events);
    void giveUp();
    // Once some contacts were read: room for as many as the rest of the list likely holds.
    void reserveForTheRest();

    // One reader for every value, so that its stack is made once, not once a contact.
    rapidjson::Reader reader_;
    // While copying, and for a list read in place: the host's text.
    std::unique_ptr<engine::HostTextPieces> pieces_;
    // The list when copied or handed over whole.
    std::string text_;
    // The list as read: `text_`, or the host's text in place.
    std::string_view view_;
    std::size_t at_;
    Phase phase_ = Phase::Opening;
    std::vector<_J_MYPHONELIST> contacts_;
    std::optional<engine::json::ParseResult> parsed_;
    std::size_t start_;
    bool reserved_ = false;
};
