// The panic convention and the callback objects.

#include "game_fixture.h"

#include "src/core/callback.h"
#include "src/core/panic.h"

#include <string>

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

// Checks how a panic builds its message, writes it to stderr and ends the running code, and how
// callback objects call a bound member function. PanicText runs a lambda and returns the panic's
// text, or "(no panic)" if it comes to its end. Only the death test panics outside PanicText, and
// there the process is expected to die.
TEST(Panic, ConditionalPanicStopsOnlyOnTheFailure)
{
    EXPECT_EQ("(no panic)", PanicText([] { conditional_panic(false, "never %s", "shown"); }));
    EXPECT_EQ("count 51 > 50", PanicText([] { conditional_panic(true, "count %d > %d", 51, 50); }));
}

TEST(Panic, MessageIsLoggedAsData)
{
    // A file name with "%" in it must not be read as a conversion again.
    testing::internal::CaptureStderr();
    std::string text = PanicText([] { panic("Unable to open sound file '%s'", "sounds/100%d.ogg"); });
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ("Unable to open sound file 'sounds/100%d.ogg'", text);
    EXPECT_EQ(text + "\n", log);
}

TEST(Panic, LongMessageIsCutToTheBuffer)
{
    // Longer than the buffer on purpose; the text that comes back is one character short of its
    // size, which leaves room for the terminating zero.
    std::string name(20000, 'x');
    testing::internal::CaptureStderr();
    std::string text = PanicText([&] { panic("name %s", name.c_str()); });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(PANIC_BUFFER_SIZE - 1, text.size());
    EXPECT_EQ(0u, text.find("name xxx"));
}

TEST(PanicDeathTest, WithoutHandlerTheProcessAborts)
{
    EXPECT_DEATH(panic("Scene name '%s' defined more than once", "egypt"),
                 "Scene name 'egypt' defined more than once");
}

struct Counter {
    int calls = 0;
    int last = 0;
    void bump() { ++calls; }
    void take(int value) { last = value; ++calls; }
};

TEST(Callback, RunsTheBoundMemberWithTheStoredValue)
{
    // The callbacks hold its address, so it has to outlive them.
    Counter counter;
    std::shared_ptr<Callback> simple = create_callback(&counter, &Counter::bump);
    std::shared_ptr<Callback> with_value = create_callback(&counter, &Counter::take, 7);
    simple->execute();
    with_value->execute();
    EXPECT_EQ(2, counter.calls);
    EXPECT_EQ(7, counter.last);
    // shared_from_this() only works on an object already owned by a shared_ptr, which
    // create_callback provides.
    EXPECT_EQ(simple, simple->shared_from_this());
}

} // namespace
