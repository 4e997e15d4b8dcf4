#include "wallet/ContactListReader.h"

#include <algorithm>
#include <utility>

ContactListReader::ContactListReader(std::string text, std::size_t from)
    : text_(std::move(text)), at_(std::min(from, text_.size())), start_(at_) {}

bool ContactListReader::step(std::size_t bytes) {
    if (phase_ == Phase::Opening) {
        if (text_.size() - start_ > engine::json::kMaxBodyBytes || !readOpening()) giveUpScanning();
    }
    const std::size_t until = at_ + bytes;
    while (phase_ == Phase::Contacts && at_ < until) {
        if (!readContact()) giveUpScanning();
    }
    if (phase_ == Phase::Closing && !readClosing()) giveUpScanning();
    return phase_ == Phase::Done;
}

void ContactListReader::giveUpScanning() {
    contacts_.clear();
    parsed_ = engine::json::parse(std::string_view(text_).substr(start_));
    phase_ = Phase::Done;
}

void ContactListReader::skipWhitespace() {
    while (at_ < text_.size()) {
        const char c = text_[at_];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
        ++at_;
    }
}

bool ContactListReader::readLiteral(std::string_view literal) {
    skipWhitespace();
    if (std::string_view(text_).substr(at_, literal.size()) != literal) return false;
    at_ += literal.size();
    return true;
}

std::optional<std::string> ContactListReader::readString() {
    skipWhitespace();
    if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
    ++at_;
    std::string value;
    while (true) {
        const std::size_t runStart = at_;
        while (at_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"' || c == '\\' || c < 0x20) break;
            ++at_;
        }
        value.append(text_, runStart, at_ - runStart);
        if (at_ >= text_.size() || static_cast<unsigned char>(text_[at_]) < 0x20) return std::nullopt;
        if (text_[at_] == '"') {
            ++at_;
            return value;
        }
        if (at_ + 1 >= text_.size()) return std::nullopt;
        const char escaped = text_[at_ + 1];
        char meant = 0;
        switch (escaped) {
            case '"':
            case '\\':
            case '/':
                meant = escaped;
                break;
            case 'b':
                meant = '\b';
                break;
            case 'f':
                meant = '\f';
                break;
            case 'n':
                meant = '\n';
                break;
            case 'r':
                meant = '\r';
                break;
            case 't':
                meant = '\t';
                break;
            default:
                return std::nullopt;  // \u escapes are the parser's
        }
        value.push_back(meant);
        at_ += 2;
    }
}

bool ContactListReader::readOpening() {
    if (!readLiteral("{")) return false;
    const std::optional<std::string> key = readString();
    if (!key || *key != "payload" || !readLiteral(":") || !readLiteral("[")) return false;
    skipWhitespace();
    if (at_ < text_.size() && text_[at_] == ']') {
        ++at_;
        phase_ = Phase::Closing;
    } else {
        phase_ = Phase::Contacts;
    }
    return true;
}

bool ContactListReader::readContact() {
    if (!readLiteral("{")) return false;
    _J_MYPHONELIST contact;
    contact.index = static_cast<std::int32_t>(contacts_.size());
    bool named = false;
    bool withPhone = false;
    skipWhitespace();
    if (at_ < text_.size() && text_[at_] == '}') {
        ++at_;
    } else {
        while (true) {
            std::optional<std::string> key = readString();
            if (!key || !readLiteral(":")) return false;
            std::optional<std::string> value = readString();
            if (!value) return false;
            // The first member of a name counts, as a lookup in the parsed list finds it.
            if (*key == "name" && !named) {
                contact.name = std::move(*value);
                named = true;
            } else if (*key == "phone" && !withPhone) {
                contact.phone = std::move(*value);
                withPhone = true;
            }
            skipWhitespace();
            if (at_ >= text_.size()) return false;
            const char next = text_[at_++];
            if (next == '}') break;
            if (next != ',') return false;
        }
    }
    contacts_.push_back(std::move(contact));
    skipWhitespace();
    if (at_ >= text_.size()) return false;
    const char next = text_[at_++];
    if (next == ']') {
        phase_ = Phase::Closing;
        return true;
    }
    return next == ',';
}

bool ContactListReader::readClosing() {
    if (!readLiteral("}")) return false;
    skipWhitespace();
    if (at_ != text_.size()) return false;
    phase_ = Phase::Done;
    return true;
}
