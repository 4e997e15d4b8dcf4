// Calls into the host activity: static methods of a class found by class path, exact name and
// signature in native-interface notation ("()Ljava/lang/String;", "(Ljava/lang/String;)V"). The
// lookup is made anew on every call and may fail. Texts cross as UTF-8; a null result reads as "".
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using HostArguments = std::vector<std::string>;
// A method's result: the text it returned, or nullopt for a null string (and for void methods).
using HostResult = std::optional<std::string>;
using HostStaticMethod = std::function<HostResult(const HostArguments&)>;

// A text result handed over a piece at a time. The host keeps the text in its own memory (a Java
// string on a phone) and copies a bounded piece out per call, so a result of several megabytes (the
// phone book of a member with many thousand contacts) need not stall one frame with its copy.
class HostTextPieces {
public:
    virtual ~HostTextPieces() = default;
    // The whole text's length in bytes.
    virtual std::size_t size() const = 0;
    // Appends up to `most` of the bytes not handed over yet to `out`; how many (0 once all are).
    virtual std::size_t readInto(std::string& out, std::size_t most) = 0;
    // The whole text where it already lies in this process's memory, to be read in place for as
    // long as these pieces live; nullopt for a host that can only copy it out.
    virtual std::optional<std::string_view> inPlace() const { return std::nullopt; }
};
// A method's result as pieces; null for a null string.
using HostPiecesMethod = std::function<std::unique_ptr<HostTextPieces>(const HostArguments&)>;

// Pieces of a text already held whole, shared with whoever else holds it (it never changes).
class SharedTextPieces final : public HostTextPieces {
public:
    explicit SharedTextPieces(std::shared_ptr<const std::string> text) : text_(std::move(text)) {}
    std::size_t size() const override { return text_->size(); }
    std::size_t readInto(std::string& out, std::size_t most) override;
    std::optional<std::string_view> inPlace() const override { return std::string_view(*text_); }

private:
    std::shared_ptr<const std::string> text_;
    std::size_t at_ = 0;
};

// The shape of a method signature whose parameters are all texts and whose result is a text or none.
struct HostSignature {
    std::size_t textParameters = 0;
    bool returnsText = false;  // false: returns nothing ("V")
};
// nullopt for malformed signatures and for any other parameter or result type.
std::optional<HostSignature> parseHostSignature(std::string_view signature);

// Finds and calls a static method. Here the in-process registry; a JNI back end fits the same seam.
class HostBridgeBackend {
public:
    struct Outcome {
        bool found = false;
        HostResult result;
    };
    virtual ~HostBridgeBackend() = default;
    // Looks the method up by exact class path, name and signature, and calls it when found.
    virtual Outcome callStatic(const std::string& classPath, const std::string& name,
                               const std::string& signature, const HostArguments& arguments) = 0;

    struct PiecesOutcome {
        bool found = false;
        std::unique_ptr<HostTextPieces> pieces;  // null for a null string
    };
    // As `callStatic` for a text method, the result to be read in pieces. By default the result is
    // taken whole and handed out from there; a back end that can copy a piece at a time overrides it.
    virtual PiecesOutcome callStaticInPieces(const std::string& classPath, const std::string& name,
                                             const std::string& signature, const HostArguments& arguments);
};

// The in-process back end: host classes register their static methods by name and signature.
class HostRegistry final : public HostBridgeBackend {
public:
    static HostRegistry& instance();
    HostRegistry() = default;

    // Replaces a method of the same class, name and signature. False for an unusable signature.
    // `owner` tags the entry so that its owner can later remove just its own methods.
    bool registerStaticMethod(std::string classPath, std::string name, std::string signature,
                              HostStaticMethod method, const void* owner = nullptr);
    // A text method that can also answer in pieces: `pieces` serves `callStaticInPieces`, `method`
    // every other call.
    bool registerStaticMethod(std::string classPath, std::string name, std::string signature,
                              HostStaticMethod method, HostPiecesMethod pieces, const void* owner);
    bool unregisterStaticMethod(std::string_view classPath, std::string_view name,
                                std::string_view signature);
    void unregisterOwner(const void* owner);
    void unregisterClass(std::string_view classPath);
    bool hasStaticMethod(std::string_view classPath, std::string_view name, std::string_view signature) const;
    void clear();

    Outcome callStatic(const std::string& classPath, const std::string& name, const std::string& signature,
                       const HostArguments& arguments) override;
    PiecesOutcome callStaticInPieces(const std::string& classPath, const std::string& name,
                                     const std::string& signature, const HostArguments& arguments) override;

private:
    struct Key {
        std::string classPath;
        std::string name;
        std::string signature;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        HostStaticMethod method;
        const void* owner = nullptr;
        HostPiecesMethod pieces;  // empty: answered whole
    };
    // A copy of the entry, so that it is called outside the lock; nullopt when there is none.
    std::optional<Entry> find(const std::string& classPath, const std::string& name,
                              const std::string& signature) const;
    mutable std::mutex mutex_;
    std::map<Key, Entry> methods_;
};

class HostBridge {
public:
    // The method's text ("" for a null string), or nullopt when the lookup failed.
    static std::optional<std::string> callStaticString(std::string_view classPath, std::string_view name,
                                                       std::string_view signature,
                                                       const HostArguments& arguments = {});
    // The method's text to be read in pieces (a null string reads as ""), or null when the lookup
    // failed.
    static std::unique_ptr<HostTextPieces> callStaticStringInPieces(std::string_view classPath,
                                                                    std::string_view name,
                                                                    std::string_view signature,
                                                                    const HostArguments& arguments = {});
    // True when the method was found and called.
    static bool callStaticVoid(std::string_view classPath, std::string_view name, std::string_view signature,
                               const HostArguments& arguments = {});

    // nullptr returns to the in-process registry. The back end must outlive its use.
    static void setBackend(HostBridgeBackend* backend);
    static HostBridgeBackend& backend();
};

}  // namespace engine
