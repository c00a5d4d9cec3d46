/*
 * Checks the path of a log call: the argument is turned into text, then the event of its level is
 * raised with that text and the context. EngineLog is tested apart, for its line format and for
 * attaching and detaching.
 */
#include "support/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineLog.h"

namespace Kel {
namespace {

struct Named {
    std::string ToString() const { return "named"; }
};

// There is nothing to expect here: the test passes when no call throws or crashes.
TEST(Log, WithoutSinkEveryCallIsHarmless) {
    Log::Debug("d");
    Log::Info(42);
    Log::Warning(Named{});
    Log::Error(std::string("e"), "context");
    Log::Exception(std::runtime_error("x"));
}

TEST(Log, RaisesTheEventOfItsLevelWithTextAndContext) {
    std::vector<std::string> seen;
    // The event outlives this test and the lambda refers to a local vector, so the handle must be
    // unsubscribed before the test ends.
    auto h = Log::LogWarning().Subscribe([&](const std::string& m, std::string_view c) {
        seen.push_back(m + "@" + std::string(c));
    });
    Log::Warning(Named{}, "ctx");
    Log::Warning(3.5f);
    Log::Warning("");  // an empty text still raises
    Log::Info("not a warning");
    Log::LogWarning().Unsubscribe(h);
    EXPECT_EQ(seen, (std::vector<std::string>{"named@ctx", "3.5@", "@"}));
}

TEST(EngineLog, FormatsLevelAndMessageWithABar) {
    EXPECT_EQ(EngineLog::Format("WARN", "SAVE - failed"), "WARN|SAVE - failed");
}

TEST(EngineLog, AttachesOnlyWhenEnabled) {
    // The flag is static, so the test sets it before each Init and leaves it false for the tests
    // that follow.
    EngineLog::isEnabled = false;
    EngineLog::Init();
    EXPECT_FALSE(EngineLog::IsAttached());
    EngineLog::isEnabled = true;
    EngineLog::Init();
    EXPECT_TRUE(EngineLog::IsAttached());
    EngineLog::Shutdown();
    EngineLog::isEnabled = false;
    EXPECT_FALSE(EngineLog::IsAttached());
}

}  // namespace
}  // namespace Kel
