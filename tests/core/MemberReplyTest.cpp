// The answer to one number's member check: the last element's status and the last usable id decide.
#include <gtest/gtest.h>

#include "core/MemberReply.h"

namespace {

TEST(MemberReply, AMemberHasANonZeroIdAndTheLastElementAStatus) {
    struct Case {
        const char* payload;
        bool member;
    };
    const Case cases[] = {
        {R"([{"status":"1","id":"821012345678"}])", true},
        {R"([{"status":"1","id":821012345678}])", true},
        {R"([])", false},
        {R"(null)", false},
        {R"({"status":"1","id":"82"})", false},                    // not an array
        {R"([{"status":"1","id":"0"}])", false},                   // id 0
        {R"([{"status":"1"}])", false},                            // no id at all
        {R"([{"id":"8210"}])", false},                             // no status
        {R"([{"status":"","id":"8210"}])", false},                 // an empty status
        {R"([{"status":1,"id":"8210"}])", false},                  // a status that is no text
        {R"([{"status":"1","id":"8210"},{"id":"8211"}])", false},  // the last element has no status
        {R"([{"status":"1","id":"8210"},{"status":"1","id":true}])",
         true},  // an unusable id keeps the one before
        {R"([{"status":"1","id":"8210"},{"status":"1","id":1.5}])", true},
        {R"([{"status":"1","id":"abc"}])", false},  // text without digits reads 0
    };
    for (const Case& c : cases) {
        const engine::json::ParseResult parsed = engine::json::parse(c.payload);
        ASSERT_TRUE(parsed.ok()) << c.payload;
        EXPECT_EQ(ulvet::isMemberAnswer(parsed.root()), c.member) << c.payload;
    }
}

}  // namespace
