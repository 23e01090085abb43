#pragma once
// Shared pieces of the game-core tests: panics that throw instead of
// aborting, a hand-stepped clock, and Lua tables made from script text.

#include "src/core/panic.h"
#include "core/script/lua_object_wrapper.h"
#include "core/script/script.h"
#include "core/task/clock.h"
#include "core/task/timer.h"
#include "script/lua.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace gametest {

struct Panic : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// While alive, a panic throws Panic with its message.
class PanicThrows {
public:
    PanicThrows() : mPrevious(torvik_interactive::set_panic_handler(&Throw)) {}
    ~PanicThrows() { torvik_interactive::set_panic_handler(mPrevious); }

private:
    static void Throw(const char* message) { throw Panic(message); }
    torvik_interactive::PanicHandler mPrevious;
};

// The message of the panic the statement raised, or "(no panic)".
template <class F>
std::string PanicText(F&& statement)
{
    PanicThrows throws;
    try {
        statement();
    } catch (const Panic& p) {
        return p.what();
    }
    return "(no panic)";
}

// The time source of every TClock while alive, stepped by hand.
class ManualTime {
public:
    ManualTime() { sNow = 0; KxSetTimerSource(&Now); }
    ~ManualTime() { KxSetTimerSource(nullptr); }
    void Set(unsigned ms) { sNow = ms; }
    void Advance(unsigned ms) { sNow += ms; }

private:
    static unsigned Now() { return sNow; }
    static inline unsigned sNow = 0;
};

// A script state of its own to build tables in.
class LuaTables {
public:
    LuaTables() : mScript(nullptr) {}
    // The table the Lua expression evaluates to.
    std::unique_ptr<TLuaTable> Make(const std::string& expression)
    {
        mScript.DoLuaString(("return " + expression).c_str());
        return std::make_unique<TLuaTable>(mScript.GetState());
    }
    TScript& Script() { return mScript; }

private:
    TScript mScript;
};

// A running clock at 0 on hand-stepped time, and tables to configure by.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { mClock.Start(); }

    ManualTime mTime;
    TClock mClock;
    LuaTables mLua;
};

} // namespace gametest
