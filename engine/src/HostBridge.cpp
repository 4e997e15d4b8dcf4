/*
 * Carries static calls, addressed by class path, name and signature, from the engine to its host.
 * HostBridge checks the arguments against the signature, then passes the call to the installed
 * backend or, without one, to HostRegistry, which runs functions registered under the same three
 * strings. Text results travel whole or in pieces, and a method that only gives a whole text has
 * it wrapped as pieces. The registry's map is shared under a mutex that is released before a
 * method runs.
 */
#include "engine/HostBridge.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "HostBridge";
constexpr std::string_view kTextType = "Ljava/lang/String;";

// The pointer is borrowed: nothing here deletes it, so a backend must live until another one, or
// null, is set.
HostBridgeBackend*& currentBackend() {
    static HostBridgeBackend* backend = nullptr;
    return backend;
}

// Checks that a call matches its signature before anything is looked up: a mismatch is a fault of
// the caller, not a missing method, so it is logged.
bool matchesSignature(std::string_view name, std::string_view signature, const HostArguments& arguments,
                      bool wantText) {
    // With "(Ljava/lang/String;)V", one argument passes when no text is wanted; two arguments, or
    // wanting text, are refused.
    const std::optional<HostSignature> shape = parseHostSignature(signature);
    if (shape && shape->returnsText == wantText && shape->textParameters == arguments.size()) return true;
    // A string_view need not end in a null byte, so each is printed with its length as the
    // precision.
    logf(kLogError, kLogTag, "call of %.*s does not match its signature %.*s with %zu arguments",
         static_cast<int>(name.size()), name.data(), static_cast<int>(signature.size()), signature.data(),
         arguments.size());
    return false;
}

// A result taken whole, handed out in pieces from there; null for a null string.
std::unique_ptr<HostTextPieces> piecesOfWhole(HostResult whole) {
    if (!whole) return nullptr;
    // The pieces share ownership of the text, so they can be read long after the call that
    // produced it.
    return std::make_unique<SharedTextPieces>(std::make_shared<const std::string>(std::move(*whole)));
}

}  // namespace

// Accepts string parameters only, and a string or void result.
// "(Ljava/lang/String;Ljava/lang/String;)V" gives two text parameters and no text result, while
// "(I)V" gives nullopt.
std::optional<HostSignature> parseHostSignature(std::string_view signature) {
    if (signature.empty() || signature.front() != '(') return std::nullopt;
    std::string_view rest = signature.substr(1);
    HostSignature shape;
    while (!rest.empty() && rest.front() != ')') {
        if (!rest.starts_with(kTextType)) return std::nullopt;
        rest.remove_prefix(kTextType.size());
        ++shape.textParameters;
    }
    // The text ran out before a closing bracket, as in "(Ljava/lang/String;".
    if (rest.empty()) return std::nullopt;
    rest.remove_prefix(1);
    // Compares all that remains, so trailing characters such as in "()VV" are refused.
    if (rest == "V") return shape;
    if (rest == kTextType) {
        shape.returnsText = true;
        return shape;
    }
    return std::nullopt;
}

// Appends to `out`, keeping what it holds. Ten bytes read from the start with `most` at 4 come as
// 4, 4, 2 and then 0, which marks the end. Pieces are cut by bytes, so a multi-byte character may
// be split between two.
std::size_t SharedTextPieces::readInto(std::string& out, std::size_t most) {
    const std::size_t count = std::min(most, text_->size() - at_);
    out.append(*text_, at_, count);
    at_ += count;
    return count;
}

// For backends that only implement callStatic: the whole text is in memory before the first piece
// is read.
HostBridgeBackend::PiecesOutcome HostBridgeBackend::callStaticInPieces(const std::string& classPath,
                                                                       const std::string& name,
                                                                       const std::string& signature,
                                                                       const HostArguments& arguments) {
    Outcome whole = callStatic(classPath, name, signature, arguments);
    if (!whole.found) return {};
    return {true, piecesOfWhole(std::move(whole.result))};
}

HostRegistry& HostRegistry::instance() {
    static HostRegistry registry;
    return registry;
}

bool HostRegistry::registerStaticMethod(std::string classPath, std::string name, std::string signature,
                                        HostStaticMethod method, const void* owner) {
    // HostBridge refuses signatures that do not parse, so such an entry could not be reached
    // through it.
    if (!parseHostSignature(signature) || !method) return false;
    std::lock_guard lock(mutex_);
    // Registering the same three strings again replaces the function and its owner, so the former
    // owner's unregisterOwner no longer removes it. The empty last field makes callStaticInPieces
    // fall back to the whole result.
    methods_.insert_or_assign(Key{std::move(classPath), std::move(name), std::move(signature)},
                              Entry{std::move(method), owner, {}});
    return true;
}

bool HostRegistry::registerStaticMethod(std::string classPath, std::string name, std::string signature,
                                        HostStaticMethod method, HostPiecesMethod pieces, const void* owner) {
    const std::optional<HostSignature> shape = parseHostSignature(signature);
    // The whole-text function is required too, because callStatic uses nothing else; a void
    // signature has no text to hand out.
    if (!shape || !shape->returnsText || !method || !pieces) return false;
    std::lock_guard lock(mutex_);
    methods_.insert_or_assign(Key{std::move(classPath), std::move(name), std::move(signature)},
                              Entry{std::move(method), owner, std::move(pieces)});
    return true;
}

bool HostRegistry::unregisterStaticMethod(std::string_view classPath, std::string_view name,
                                          std::string_view signature) {
    std::lock_guard lock(mutex_);
    return methods_.erase(Key{std::string(classPath), std::string(name), std::string(signature)}) > 0;
}

void HostRegistry::unregisterOwner(const void* owner) {
    // Null marks entries without an owner; going on would remove all of them at once.
    if (owner == nullptr) return;
    // Removal does not wait for running calls: one that already copied its entry may still be
    // inside the method when this returns.
    std::lock_guard lock(mutex_);
    std::erase_if(methods_, [owner](const auto& entry) { return entry.second.owner == owner; });
}

void HostRegistry::unregisterClass(std::string_view classPath) {
    std::lock_guard lock(mutex_);
    std::erase_if(methods_, [classPath](const auto& entry) { return entry.first.classPath == classPath; });
}

bool HostRegistry::hasStaticMethod(std::string_view classPath, std::string_view name,
                                   std::string_view signature) const {
    std::lock_guard lock(mutex_);
    return methods_.contains(Key{std::string(classPath), std::string(name), std::string(signature)});
}

void HostRegistry::clear() {
    std::lock_guard lock(mutex_);
    methods_.clear();
}

std::optional<HostRegistry::Entry> HostRegistry::find(const std::string& classPath, const std::string& name,
                                                      const std::string& signature) const {
    std::lock_guard lock(mutex_);
    const auto found = methods_.find(Key{classPath, name, signature});
    if (found == methods_.end()) return std::nullopt;
    // Returns a copy, so the function object outlives the lock even if its entry is erased or
    // replaced during the call.
    return found->second;
}

// Methods are called outside the lock: a host method may register or unregister methods itself.
HostBridgeBackend::Outcome HostRegistry::callStatic(const std::string& classPath, const std::string& name,
                                                    const std::string& signature,
                                                    const HostArguments& arguments) {
    const std::optional<Entry> entry = find(classPath, name, signature);
    if (!entry) return {};
    return Outcome{true, entry->method(arguments)};
}

HostBridgeBackend::PiecesOutcome HostRegistry::callStaticInPieces(const std::string& classPath,
                                                                  const std::string& name,
                                                                  const std::string& signature,
                                                                  const HostArguments& arguments) {
    const std::optional<Entry> entry = find(classPath, name, signature);
    if (!entry) return {};
    if (entry->pieces) return {true, entry->pieces(arguments)};
    return {true, piecesOfWhole(entry->method(arguments))};
}

std::optional<std::string> HostBridge::callStaticString(std::string_view classPath, std::string_view name,
                                                        std::string_view signature,
                                                        const HostArguments& arguments) {
    if (!matchesSignature(name, signature, arguments, true)) return std::nullopt;
    HostBridgeBackend::Outcome outcome =
        backend().callStatic(std::string(classPath), std::string(name), std::string(signature), arguments);
    if (!outcome.found) return std::nullopt;
    // A null string from the host becomes an empty one, which leaves nullopt to mean a mismatched
    // signature or a method not found.
    return outcome.result ? std::move(*outcome.result) : std::string();
}

std::unique_ptr<HostTextPieces> HostBridge::callStaticStringInPieces(std::string_view classPath,
                                                                     std::string_view name,
                                                                     std::string_view signature,
                                                                     const HostArguments& arguments) {
    if (!matchesSignature(name, signature, arguments, true)) return nullptr;
    HostBridgeBackend::PiecesOutcome outcome = backend().callStaticInPieces(
        std::string(classPath), std::string(name), std::string(signature), arguments);
    if (!outcome.found) return nullptr;
    // As in callStaticString, a null text becomes an empty one: the caller gets a reader that ends
    // at once, and null only when no call took place.
    return outcome.pieces ? std::move(outcome.pieces) : piecesOfWhole(std::string());
}

bool HostBridge::callStaticVoid(std::string_view classPath, std::string_view name, std::string_view signature,
                                const HostArguments& arguments) {
    // The result only says that the method was found and called, not how it fared.
    if (!matchesSignature(name, signature, arguments, false)) return false;
    return backend()
        .callStatic(std::string(classPath), std::string(name), std::string(signature), arguments)
        .found;
}

void HostBridge::setBackend(HostBridgeBackend* backend) {
    currentBackend() = backend;
}

HostBridgeBackend& HostBridge::backend() {
    HostBridgeBackend* backend = currentBackend();
    // Setting a null backend therefore brings the registry back into use.
    return backend != nullptr ? *backend : HostRegistry::instance();
}

}  // namespace engine
