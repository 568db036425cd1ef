#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "tools/replay/replay_session.h"

namespace velmora::replay {
namespace {

struct RunResult {
    int status = 0;
    std::vector<std::string> lines;
    std::string errors;
};

RunResult RunScript(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    ReplaySession session;
    RunResult result;
    result.status = session.Run(in, out, err);
    std::istringstream trace(out.str());
    for (std::string line; std::getline(trace, line);)
        result.lines.push_back(line);
    result.errors = err.str();
    return result;
}

// The value of one field of a trace line.
std::string Field(const std::string& line, const std::string& name) {
    const std::string key = " " + name + "=";
    const size_t at = (" " + line).find(key);
    if (at == std::string::npos) return "<missing>";
    const size_t start = at + key.size() - 1;
    return line.substr(start, line.find(' ', start) - start);
}

TEST(ReplayTrace, FirstTitleTickMatchesTheStartState) {
    const RunResult r = RunScript("tick\n");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0],
              "tick=1 timer=on state=3 score=0 level=0 hi=0 cur=0 next=0 x=0 y=0 "
              "shape=0000000000000000000000000 fall=0 lock=0 guards=0,0,0,0,0 full=0 clear=0 "
              "delay=0 paused=0 sound=1 fs=0 link=1 glow=165 help=120 before=0 sounds=- "
              "calls=DrawTitleScreen,PresentFrame well=" +
                  std::string(220, '0'));
}

TEST(ReplayTrace, NewGameSpawnsTheQueuedKindsAndCountsTicks) {
    const RunResult r = RunScript("kinds 7 2 5\nkey F2\n\n# comment\ntick 2\n");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(Field(r.lines[0], "tick"), "1");
    EXPECT_EQ(Field(r.lines[0], "state"), "1");
    EXPECT_EQ(Field(r.lines[0], "cur"), "7");
    EXPECT_EQ(Field(r.lines[0], "next"), "2");
    EXPECT_EQ(Field(r.lines[0], "x"), "3");
    EXPECT_EQ(Field(r.lines[0], "y"), "23");
    // Kind 7 stored column by column: row of three in matrix row 2, a cell under its middle.
    EXPECT_EQ(Field(r.lines[0], "shape"), "0000001000011000100000000");
    EXPECT_EQ(Field(r.lines[0], "calls"), "ClearScreen,DrawWell,DrawSidePanel,PresentFrame");
    EXPECT_EQ(Field(r.lines[0], "link"), "0");
    EXPECT_EQ(Field(r.lines[1], "tick"), "2");
    EXPECT_EQ(Field(r.lines[1], "fall"), "50");
    EXPECT_EQ(Field(r.lines[1], "calls"),
              "ClearScreen,DrawWell,DrawSidePanel,DrawFallingPiece,PresentFrame");
}

TEST(ReplayTrace, HardDropSoundsAndArmsItsGuardUntilReleased) {
    // A hard drop moves the square 20 rows.
    const RunResult r = RunScript("kinds 2 2 2\nkey F2\ntick\nhold Button1\ntick\nhold\ntick\n");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(Field(r.lines[1], "sounds"), "drop");
    EXPECT_EQ(Field(r.lines[1], "y"), "3");
    EXPECT_EQ(Field(r.lines[1], "guards"), "0,0,0,0,200");
    EXPECT_EQ(Field(r.lines[2], "guards"), "0,0,0,0,0");
}

TEST(ReplayTrace, TicksWhilePausedChangeNothing) {
    const RunResult r =
        RunScript("kinds 1 1\nkey F2\ntick\nkey P ctrl\ntick 2\nkey P ctrl\ntick\n");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 4u);
    for (int i : {1, 2}) {
        EXPECT_EQ(Field(r.lines[i], "timer"), "off");
        EXPECT_EQ(Field(r.lines[i], "paused"), "1");
        EXPECT_EQ(Field(r.lines[i], "sounds"), "-");
        EXPECT_EQ(Field(r.lines[i], "calls"), "-");
        EXPECT_EQ(Field(r.lines[i], "fall"), "0");
    }
    EXPECT_EQ(Field(r.lines[3], "timer"), "on");
    EXPECT_EQ(Field(r.lines[3], "fall"), "50");
}

TEST(ReplayKeys, ModifierKeysAloneAndAlt) {
    // Shift or Ctrl alone leave help; Alt alone is a key with Alt held and does not.
    const struct {
        const char* key;
        const char* state;
    } cases[] = {{"Shift", "3"}, {"Ctrl", "3"},   {"Alt", "7"},  {"Q alt", "7"},
                 {"Q", "3"},     {"F4 alt", "7"}, {"Enter", "3"}};
    for (const auto& c : cases) {
        const RunResult r = RunScript(std::string("key F1\nkey ") + c.key + "\ntick\n");
        ASSERT_EQ(r.status, 0) << c.key;
        EXPECT_EQ(Field(r.lines[0], "state"), c.state) << c.key;
    }
}

TEST(ReplayErrors, BadLinesStopWithTheirLineNumber) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"tick\nfly 3\n", "line 2: unknown command 'fly'\n"},
        {"kinds 1 8\n", "line 1: bad kind '8' (expected 1 to 7)\n"},
        {"kinds 0\n", "line 1: bad kind '0' (expected 1 to 7)\n"},
        {"kinds x\n", "line 1: bad kind 'x' (expected 1 to 7)\n"},
        {"kinds\n", "line 1: kinds needs at least one kind\n"},
        {"hiscore\n", "line 1: hiscore needs exactly one number\n"},
        {"hiscore 99999999999\n", "line 1: bad high score '99999999999'\n"},
        {"# c\n\nkey Tab\n", "line 3: unknown key 'Tab'\n"},
        {"key F13\n", "line 1: unknown key 'F13'\n"},
        {"key A meta\n", "line 1: unknown modifier 'meta'\n"},
        {"key A ctrl ctrl\n", "line 1: modifier 'ctrl' given twice\n"},
        {"hold Button2\n", "line 1: unknown input state 'Button2'\n"},
        {"tick -1\n", "line 1: bad tick count '-1'\n"},
        {"tick 1 2\n", "line 1: tick takes at most one count\n"},
        {"dump\n", "line 1: dump needs exactly one path\n"},
        {"key F2\n", "line 1: no piece kind left in the queue\n"},
        {"kinds 3\nkey F2\ntick\n", "line 3: no piece kind left in the queue\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = RunScript(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_EQ(r.errors, c.message) << c.script;
    }
}

// A bad token is quoted short and harmless: at most 40 characters between the quotes, control
// bytes and broken text escaped, whatever its length.
TEST(ReplayErrors, ABadTokenIsQuotedShortAndEscaped) {
    const struct {
        std::string token;
        std::string quoted;
    } cases[] = {
        {"Tab", "'Tab'"},
        {std::string(1'000'000, 'x'), "'" + std::string(37, 'x') + "...'"},
        {std::string(40, 'y'), "'" + std::string(40, 'y') + "'"},
        {std::string(41, 'y'), "'" + std::string(37, 'y') + "...'"},
        {"\x1b]0;owned\x07", "'\\x1b]0;owned\\x07'"},
        {"a\rb", "'a\\x0db'"},
        {"\xC2\x9B"
         "2J",
         "'\\xc2\\x9b2J'"},  // a C1 control sequence introducer
        {"\xFF\xC3", "'\\xff\\xc3'"},
        {"caf\xC3\xA9\\", "'caf\xC3\xA9\\\\'"},
        {std::string(50, '\x01'), "'" +
                                      [] {
                                          std::string s;
                                          for (int i = 0; i < 9; ++i)
                                              s += "\\x01";
                                          return s + "...'";
                                      }()},
    };
    for (const auto& c : cases) {
        const RunResult r = RunScript("key " + c.token + "\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.errors, "line 1: unknown key " + c.quoted + "\n") << c.quoted;
    }
}

// Reads one line at a time and hands each tick command's trace on before it reads the next
// line, from a stream that cannot be read ahead (a pipe).
class ScriptPipe : public std::streambuf {
  public:
    ScriptPipe(std::vector<std::string> lines, std::ostringstream& out)
        : lines_(std::move(lines)), out_(out) {}
    std::vector<size_t> traceSeen;  // trace bytes written before each line was handed out

  protected:
    int_type underflow() override {
        if (next_ == lines_.size()) return traits_type::eof();
        traceSeen.push_back(out_.str().size());
        current_ = lines_[next_++];
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(current_[0]);
    }

  private:
    std::vector<std::string> lines_;
    std::string current_;
    size_t next_ = 0;
    std::ostringstream& out_;
};

TEST(ReplayStreaming, EachTickCommandIsWrittenBeforeTheNextLineIsRead) {
    std::ostringstream out;
    std::ostringstream err;
    ScriptPipe pipe({"tick\n", "tick 2\n", "\n", "tick\n"}, out);
    std::istream in(&pipe);
    ReplaySession session;
    EXPECT_EQ(session.Run(in, out, err), 0);
    EXPECT_EQ(err.str(), "");
    ASSERT_EQ(pipe.traceSeen.size(), 4u);
    EXPECT_EQ(pipe.traceSeen[0], 0u);
    EXPECT_GT(pipe.traceSeen[1], 0u);                 // tick 1 out before "tick 2" is read
    EXPECT_GT(pipe.traceSeen[2], pipe.traceSeen[1]);  // ticks 2 and 3 out before the blank
    EXPECT_EQ(pipe.traceSeen[3], pipe.traceSeen[2]);
    const std::string trace = out.str();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 4);
}

// A trace that cannot be written ends the run with status 1 and a message.
class FullDevice : public std::streambuf {
  protected:
    int_type overflow(int_type) override {
        errno = ENOSPC;
        return traits_type::eof();
    }
    std::streamsize xsputn(const char*, std::streamsize) override {
        errno = ENOSPC;
        return 0;
    }
};

TEST(ReplayErrors, AFailedWriteEndsWithStatusOne) {
    for (const char* script : {"tick 1000000\n", "tick\nbogus\n"}) {
        FullDevice full;
        std::ostream out(&full);
        std::istringstream in(script);
        std::ostringstream err;
        ReplaySession session;
        EXPECT_EQ(session.Run(in, out, err), 1) << script;
        EXPECT_EQ(err.str(), "velmora-replay: cannot write the trace: No space left on device\n")
            << script;
    }
}

TEST(ReplayErrors, LinesBeforeTheErrorAreKept) {
    const RunResult r = RunScript("tick 3\nbogus\ntick\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.lines.size(), 3u);
}

}  // namespace
}  // namespace velmora::replay
