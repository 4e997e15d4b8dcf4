/*
 * Checks calls from the engine to static host methods, which are found by class path, name and
 * JNI-style signature. HostBridge passes each call to the back end that is set, here mostly a
 * HostRegistry of callbacks, and hands back a text, a plain success or a text in pieces. A method
 * that is not found is kept apart from one that answers with null. The back end is shared by the
 * whole process, so it is set before each fixture test and cleared after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/HostBridge.h"
#include "engine/Log.h"

using engine::HostArguments;
using engine::HostBridge;
using engine::HostRegistry;
using engine::HostResult;

namespace {

// The signatures are JNI descriptors: parameter types in brackets, then the result, where V means
// none.
constexpr const char* kClass = "com/example/Host";
constexpr const char* kTextGetter = "()Ljava/lang/String;";
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bridge is given only a pointer, and the registry belongs to the fixture. TearDown
        // therefore clears the pointer before the registry is destroyed.
        HostBridge::setBackend(&registry);
        engine::setStderrLogging(false);
    }
    void TearDown() override {
        HostBridge::setBackend(nullptr);
        engine::setStderrLogging(true);
    }
    HostRegistry registry;
};

TEST(HostSignature, OnlyTextParametersAndTextOrNoResult) {
    // The last two values count only for valid signatures; in the other rows they are fillers that
    // are not compared.
    struct Case {
        const char* signature;
        bool valid;
        std::size_t parameters;
        bool returnsText;
    };
    // Among the refused ones are a class name without its closing semicolon, a missing result and
    // extra text after the result.
    const Case cases[] = {
        {"()V", true, 0, false},
        {"()Ljava/lang/String;", true, 0, true},
        {"(Ljava/lang/String;)V", true, 1, false},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", true, 3, false},
        {"(Ljava/lang/String;)Ljava/lang/String;", true, 1, true},
        {"(I)V", false, 0, false},
        {"()I", false, 0, false},
        {"()Ljava/lang/Object;", false, 0, false},
        {"(Ljava/lang/String)V", false, 0, false},
        {"()", false, 0, false},
        {"V", false, 0, false},
        {"", false, 0, false},
        {"()VV", false, 0, false},
    };
    for (const Case& c : cases) {
        const auto shape = engine::parseHostSignature(c.signature);
        ASSERT_EQ(shape.has_value(), c.valid) << c.signature;
        // A refused signature has no shape, so there is nothing more to read for that row.
        if (!shape) continue;
        EXPECT_EQ(shape->textParameters, c.parameters) << c.signature;
        EXPECT_EQ(shape->returnsText, c.returnsText) << c.signature;
    }
}

TEST_F(HostBridgeTest, LookupNeedsTheExactClassNameAndSignature) {
    registry.registerStaticMethod(kClass, "GetLang", kTextGetter,
                                  [](const HostArguments&) { return HostResult("ko"); });

    EXPECT_EQ(HostBridge::callStaticString(kClass, "GetLang", kTextGetter), "ko");
    // Each call from here on changes one part of the key: the class, the case of one letter in the
    // name, the parameters and finally the result type. Any one mismatch must be enough to find
    // nothing.
    EXPECT_EQ(HostBridge::callStaticString("com/example/Other", "GetLang", kTextGetter), std::nullopt);
    EXPECT_EQ(HostBridge::callStaticString(kClass, "getLang", kTextGetter), std::nullopt);
    EXPECT_EQ(
        HostBridge::callStaticString(kClass, "GetLang", "(Ljava/lang/String;)Ljava/lang/String;", {"x"}),
        std::nullopt);
    EXPECT_FALSE(HostBridge::callStaticVoid(kClass, "GetLang", "()V"));
}

TEST_F(HostBridgeTest, ANullResultReadsAsEmptyText) {
    registry.registerStaticMethod(kClass, "GetUUID", kTextGetter,
                                  [](const HostArguments&) { return HostResult(); });
    // The expected value is written as an optional holding "", since an empty optional would mean
    // that the method was not found.
    EXPECT_EQ(HostBridge::callStaticString(kClass, "GetUUID", kTextGetter), std::optional<std::string>(""));
}

TEST_F(HostBridgeTest, CommandsGetTheirArgumentsInOrderAsUtf8) {
    std::vector<HostArguments> calls;
    registry.registerStaticMethod(kClass, "sendSMS", kTwoTexts, [&](const HostArguments& arguments) {
        // The arguments are copied so that they can be compared after the call has returned.
        calls.push_back(arguments);
        return HostResult();
    });
    EXPECT_TRUE(HostBridge::callStaticVoid(kClass, "sendSMS", kTwoTexts, {"01012345678", "'홍'님이 송금"}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (HostArguments{"01012345678", "'홍'님이 송금"}));
}

TEST_F(HostBridgeTest, TheLookupIsMadeAnewOnEveryCall) {
    registry.registerStaticMethod(kClass, "GetOK", kTextGetter,
                                  [](const HostArguments&) { return HostResult("1"); });
    EXPECT_EQ(HostBridge::callStaticString(kClass, "GetOK", kTextGetter), "1");
    // Registering the same class, name and signature again replaces the method, and the next call
    // must already reach the new one.
    registry.registerStaticMethod(kClass, "GetOK", kTextGetter,
                                  [](const HostArguments&) { return HostResult("2"); });
    EXPECT_EQ(HostBridge::callStaticString(kClass, "GetOK", kTextGetter), "2");
    EXPECT_TRUE(registry.unregisterStaticMethod(kClass, "GetOK", kTextGetter));
    EXPECT_EQ(HostBridge::callStaticString(kClass, "GetOK", kTextGetter), std::nullopt);
}

TEST_F(HostBridgeTest, CallsThatDoNotMatchTheirSignatureCallNothing) {
    int calls = 0;
    registry.registerStaticMethod(kClass, "sendSMS", kTwoTexts, [&](const HostArguments&) {
        ++calls;
        return HostResult();
    });
    std::vector<std::string> logged;
    const auto sink = engine::addLogSink([&](const engine::LogLine& line) { logged.push_back(line.text); });
    // The signature asks for two texts and one is given, so the call is refused before the method
    // is reached.
    EXPECT_FALSE(HostBridge::callStaticVoid(kClass, "sendSMS", kTwoTexts, {"only one"}));
    // The arguments match here, but a text is wanted from a signature that returns none.
    EXPECT_EQ(HostBridge::callStaticString(kClass, "sendSMS", kTwoTexts, {"a", "b"}), std::nullopt);
    engine::removeLogSink(sink);
    EXPECT_EQ(calls, 0);
    // Each of the two refused calls leaves one line in the log.
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(HostBridgeTest, UnusableSignaturesCannotBeRegistered) {
    EXPECT_FALSE(registry.registerStaticMethod(kClass, "GetCount", "()I",
                                               [](const HostArguments&) { return HostResult(); }));
    // The signature is good this time; what is refused is the missing function.
    EXPECT_FALSE(registry.registerStaticMethod(kClass, "GetLang", kTextGetter, nullptr));
    EXPECT_FALSE(registry.hasStaticMethod(kClass, "GetCount", "()I"));
}

TEST_F(HostBridgeTest, OwnersRemoveOnlyTheirOwnMethods) {
    int first = 0;
    int second = 0;
    // Makes a host method that counts its calls in the given counter. The counter's address also
    // serves as the owner when the method is registered.
    const auto method = [](int& counter) {
        return [&counter](const HostArguments&) {
            ++counter;
            return HostResult();
        };
    };
    registry.registerStaticMethod(kClass, "CallCheck", "()V", method(first), &first);
    registry.registerStaticMethod(kClass, "CallURL", "(Ljava/lang/String;)V", method(first), &first);
    // The key is the same but the owner is new, so the method now belongs to the second owner.
    // Removing the first owner must then take away CallURL and leave this one.
    registry.registerStaticMethod(kClass, "CallCheck", "()V", method(second), &second);  // replaces
    registry.unregisterOwner(&first);
    EXPECT_TRUE(HostBridge::callStaticVoid(kClass, "CallCheck", "()V"));
    EXPECT_FALSE(HostBridge::callStaticVoid(kClass, "CallURL", "(Ljava/lang/String;)V", {"https://x"}));
    // The replaced method was never called, and the call above went to the second one.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(HostBridgeTest, AHostMethodMayChangeTheRegistryWhileItRuns) {
    // The method removes its own entry while it is being called. The call in progress must still
    // finish and return its text, and the next one finds nothing.
    registry.registerStaticMethod(kClass, "GetNFC", kTextGetter, [this](const HostArguments&) {
        registry.unregisterClass(kClass);
        return HostResult("shop");
    });
    EXPECT_EQ(HostBridge::callStaticString(kClass, "GetNFC", kTextGetter), "shop");
    EXPECT_EQ(HostBridge::callStaticString(kClass, "GetNFC", kTextGetter), std::nullopt);
}

// Every piece, `most` bytes at a time, and the number of pieces.
std::pair<std::string, int> readInPieces(engine::HostTextPieces& pieces, std::size_t most) {
    std::string text;
    int count = 0;
    // readInto appends to the text and returns the number of bytes added; 0 marks the end and is
    // not counted as a piece.
    for (std::size_t got; (got = pieces.readInto(text, most)) != 0; ++count) EXPECT_LE(got, most);
    return {text, count};
}

TEST_F(HostBridgeTest, ATextReadInPiecesIsTheWholeTextAPieceAtATime) {
    const std::string list(1000, 'x');
    int wholeCalls = 0;
    registry.registerStaticMethod(kClass, "GetPhoneList", kTextGetter, [&](const HostArguments&) {
        ++wholeCalls;
        return HostResult(list);
    });
    registry.registerStaticMethod(kClass, "GetUUID", kTextGetter,
                                  [](const HostArguments&) { return HostResult(); });
    // A method that answers in pieces of its own is asked for them; the whole answer stays for
    // every other call.
    auto shared = std::make_shared<const std::string>("held by the host");
    // The first function gives the whole text and the second the pieces. Their texts differ, so
    // the checks below can tell which of them was asked. The final nullptr is the owner.
    registry.registerStaticMethod(
        kClass, "GetLang", kTextGetter, [](const HostArguments&) { return HostResult("whole"); },
        [shared](const HostArguments&) { return std::make_unique<engine::SharedTextPieces>(shared); },
        nullptr);

    auto pieces = HostBridge::callStaticStringInPieces(kClass, "GetPhoneList", kTextGetter);
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->size(), 1000u);
    // 1000 bytes in steps of 300 are 300, 300, 300 and 100, hence 4 pieces.
    EXPECT_EQ(readInPieces(*pieces, 300), std::make_pair(list, 4));
    // The method is called once and its result is then cut up; it is not called again for each
    // piece.
    EXPECT_EQ(wholeCalls, 1);

    pieces = HostBridge::callStaticStringInPieces(kClass, "GetLang", kTextGetter);
    ASSERT_TRUE(pieces);
    EXPECT_EQ(readInPieces(*pieces, 5).first, "held by the host");
    EXPECT_EQ(HostBridge::callStaticString(kClass, "GetLang", kTextGetter), "whole");

    pieces = HostBridge::callStaticStringInPieces(kClass, "GetUUID", kTextGetter);
    ASSERT_TRUE(pieces) << "a null string reads as empty";
    // A null text gives a reader of size 0, whereas an unknown name or signature, as in the next
    // two checks, gives no reader.
    EXPECT_EQ(pieces->size(), 0u);
    EXPECT_FALSE(HostBridge::callStaticStringInPieces(kClass, "GetCountry", kTextGetter));
    EXPECT_FALSE(HostBridge::callStaticStringInPieces(kClass, "GetPhoneList", "()V"));
    // Only a text method answers in pieces.
    EXPECT_FALSE(registry.registerStaticMethod(
        kClass, "CallCheck", "()V", [](const HostArguments&) { return HostResult(); },
        [shared](const HostArguments&) { return std::make_unique<engine::SharedTextPieces>(shared); },
        nullptr));
}

TEST_F(HostBridgeTest, AnotherBackEndTakesTheCalls) {
    // Answers lookups itself and writes down each one. It overrides callStatic alone, so reading
    // in pieces has to go through that call as well.
    struct Recording final : engine::HostBridgeBackend {
        std::vector<std::string> lookups;
        Outcome callStatic(const std::string& classPath, const std::string& name,
                           const std::string& signature, const HostArguments&) override {
            lookups.push_back(classPath + "." + name + signature);
            // The first value says whether the method was found. For other names the text is still
            // filled in, but the call must count as failed.
            return Outcome{name == "GetLang", HostResult("en")};
        }
    } recording;
    HostBridge::setBackend(&recording);
    EXPECT_EQ(HostBridge::callStaticString(kClass, "GetLang", kTextGetter), "en");
    // The repeated call has to reach the back end again, as the count of lookups at the end
    // confirms.
    EXPECT_EQ(HostBridge::callStaticString(kClass, "GetLang", kTextGetter), "en");
    EXPECT_FALSE(HostBridge::callStaticVoid(kClass, "CallCheck", "()V"));
    // A back end without pieces of its own hands its whole result out in pieces.
    auto pieces = HostBridge::callStaticStringInPieces(kClass, "GetLang", kTextGetter);
    ASSERT_TRUE(pieces);
    // Read one byte at a time, "en" takes two pieces.
    EXPECT_EQ(readInPieces(*pieces, 1), std::make_pair(std::string("en"), 2));
    // Two text calls, one command and one call in pieces make four lookups, so none was answered
    // from memory.
    EXPECT_EQ(recording.lookups.size(), 4u);
    EXPECT_EQ(recording.lookups[0], "com/example/Host.GetLang()Ljava/lang/String;");
}

}  // namespace
