#include "wallet/ContactListReader.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

#include "core/StringTools.h"

namespace {

// A byte copied from the host costs a fraction of a byte read, most of it the first touch of new
// memory, which at times is slow: a step copies four times what it would read.
constexpr std::size_t kCopiedPerReadByte = 4;
// Past the longest list the parser takes (and its byte order mark) nothing more is copied: the list
// is refused whole as it is.
constexpr std::size_t kLongestCopy = engine::json::kMaxBodyBytes + 4;

// Events of one value that must be a text: the member name "payload" of the list's root.
struct TextEvents : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TextEvents> {
    std::string text;
    bool Default() { return false; }
    bool String(const char* chars, rapidjson::SizeType length, bool) {
        text.assign(chars, length);
        return true;
    }
};

// Events of one contact: an object whose members are all texts. Anything else (a number, a nested
// value) stops the reader, and the list goes to the parser whole.
struct ContactEvents : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ContactEvents> {
    _J_MYPHONELIST contact;
    std::string key;
    bool named = false;
    bool withPhone = false;
    bool opened = false;

    bool Default() { return false; }
    bool StartObject() {
        if (opened) return false;
        opened = true;
        return true;
    }
    bool Key(const char* chars, rapidjson::SizeType length, bool) {
        key.assign(chars, length);
        return true;
    }
    bool String(const char* chars, rapidjson::SizeType length, bool) {
        // The first member of a name counts, as a lookup in the parsed list finds it.
        if (key == "name" && !named) {
            contact.name.assign(chars, length);
            named = true;
        } else if (key == "phone" && !withPhone) {
            contact.phone.assign(chars, length);
            withPhone = true;
        }
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return true; }
};

}  // namespace

ContactListReader::ContactListReader(std::string text, std::size_t from)
    : text_(std::move(text)), view_(text_), at_(std::min(from, text_.size())), start_(at_) {}

ContactListReader::ContactListReader(std::unique_ptr<engine::HostTextPieces> pieces)
    : pieces_(std::move(pieces)), at_(0), phase_(Phase::Copying), start_(0) {
    if (const std::optional<std::string_view> inPlace = pieces_->inPlace()) {
        // Read where it lies: the pieces stay, and with them the text.
        view_ = *inPlace;
        startPastTheMark();
        return;
    }
    // Room for all of it at once: memory asked for is only touched as the pieces come, a piece a step.
    text_.reserve(std::min(pieces_->size(), kLongestCopy));
}

void ContactListReader::startPastTheMark() {
    at_ = start_ = view_.size() - ulvet::withoutByteOrderMark(view_).size();
    phase_ = Phase::Opening;
}

std::size_t ContactListReader::copy(std::size_t bytes) {
    const std::size_t room = kLongestCopy - std::min(text_.size(), kLongestCopy);
    const std::size_t copied = pieces_->readInto(text_, std::min(bytes * kCopiedPerReadByte, room));
    if (copied != 0 && text_.size() < pieces_->size() && text_.size() < kLongestCopy) return 0;
    pieces_.reset();
    view_ = text_;
    startPastTheMark();
    return bytes - std::min(bytes, copied / kCopiedPerReadByte);
}

bool ContactListReader::step(std::size_t bytes) {
    if (phase_ == Phase::Copying) {
        bytes = copy(bytes);
        if (bytes == 0) return false;
    }
    if (phase_ == Phase::Opening) {
        if (view_.size() - start_ > engine::json::kMaxBodyBytes || !readOpening()) giveUp();
    }
    const std::size_t until = at_ + bytes;
    while (phase_ == Phase::Contacts && at_ < until) {
        if (!readContact()) giveUp();
    }
    if (phase_ == Phase::Contacts && !reserved_) reserveForTheRest();
    if (phase_ == Phase::Closing && !readClosing()) giveUp();
    return phase_ == Phase::Done;
}

void ContactListReader::reserveForTheRest() {
    // Room for the whole list at the size of the contacts read so far, and a quarter more: a vector
    // that doubles copies every contact read before in one frame, the longer the list the longer
    // that frame. Should the guess fall short, the vector grows as usual.
    reserved_ = true;
    const std::size_t readBytes = at_ - start_;
    if (readBytes == 0 || contacts_.empty()) return;
    const double perContact = static_cast<double>(readBytes) / static_cast<double>(contacts_.size());
    const double expected = static_cast<double>(view_.size() - start_) / perContact * 1.25;
    contacts_.reserve(static_cast<std::size_t>(std::min(expected, 1e8)));
}

void ContactListReader::giveUp() {
    contacts_.clear();
    parsed_ = engine::json::parse(view_.substr(start_));
    phase_ = Phase::Done;
}

bool ContactListReader::readMark(char mark) {
    while (at_ < view_.size()) {
        const char c = view_[at_];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') break;
        ++at_;
    }
    if (at_ >= view_.size() || view_[at_] != mark) return false;
    ++at_;
    return true;
}

template <typename Events>
bool ContactListReader::readValue(Events& events) {
    // The reader stops after one value; the marks between values are this reader's to check.
    rapidjson::MemoryStream stream(view_.data() + at_, view_.size() - at_);
    try {
        const rapidjson::ParseResult outcome =
            reader_.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(stream, events);
        if (outcome.IsError()) return false;
    } catch (const engine::json::UsageError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    at_ += stream.Tell();
    return true;
}

bool ContactListReader::readOpening() {
    TextEvents key;
    if (!readMark('{') || !readValue(key) || key.text != "payload" || !readMark(':') || !readMark('['))
        return false;
    const std::size_t before = at_;
    phase_ = readMark(']') ? Phase::Closing : Phase::Contacts;
    if (phase_ == Phase::Contacts) at_ = before;
    return true;
}

bool ContactListReader::readContact() {
    ContactEvents events;
    events.contact.index = static_cast<std::int32_t>(contacts_.size());
    if (!readValue(events) || !events.opened) return false;
    contacts_.push_back(std::move(events.contact));
    const std::size_t before = at_;
    if (readMark(']')) {
        phase_ = Phase::Closing;
        return true;
    }
    at_ = before;
    return readMark(',');
}

bool ContactListReader::readClosing() {
    if (!readMark('}')) return false;
    while (at_ < view_.size() && std::string_view(" \n\r\t").find(view_[at_]) != std::string_view::npos)
        ++at_;
    if (at_ != view_.size()) return false;
    phase_ = Phase::Done;
    return true;
}
