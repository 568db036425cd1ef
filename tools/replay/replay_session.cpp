#include "tools/replay/replay_session.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "tools/replay/replay_script.h"
#include "tools/replay/web_address.h"

namespace velmora::replay {

void ReplaySession::StartDrawing() {
    if (makeTarget_ == nullptr) return;
    target_ = makeTarget_();
    if (!target_) return;
    screen_.SetTargets(&target_->display(), &target_->painter());
}

void ReplaySession::Tick(std::string& line) {
    ++tickNumber_;
    screen_.Clear();
    sound_.played.Clear();
    kinds_.asked.clear();
    const bool timerOn = timer_.Enabled();
    if (timerOn) game_.GameTimerTimer();
    line.clear();
    AppendTraceLine(line, tickNumber_, game_, timerOn, sound_.played, screen_.calls);
    line += '\n';
}

namespace {

// Whether a script holds a `dump` line, read line by line from where `in` stands, which is
// then restored. Only for a stream that can go back; nothing for one that cannot.
std::optional<bool> ScriptDumps(std::istream& in) {
    const std::istream::pos_type start = in.tellg();
    if (start == std::istream::pos_type(-1)) {
        in.clear();
        return std::nullopt;
    }
    bool dumps = false;
    ScriptCommand command;
    for (std::string text; !dumps && std::getline(in, text);) {
        dumps = ParseScriptLine(text, command).empty() && command.kind == ScriptCommand::Kind::Dump;
    }
    in.clear();
    in.seekg(start);
    if (!in) {
        in.clear();
        return std::nullopt;
    }
    return dumps;
}

}  // namespace

int ReplaySession::Run(std::istream& in, std::ostream& out, std::ostream& err) {
    // The main window's state right after its creation with an empty settings store.
    game_.StartTitle(WebLinkText);
    timer_.SetEnabled(true);

    // Frames are drawn from the first tick when the script may dump one: always for a script
    // that comes through a pipe, which cannot be read ahead and then again.
    if (ScriptDumps(in).value_or(true)) {
        try {
            StartDrawing();
        } catch (const std::exception& e) {
            // Without frames the trace still runs; the first dump reports the cause.
            drawingProblem_ = e.what();
            target_.reset();
        }
    }

    // The trace goes out as it is made: a reader on a pipe sees each tick command's lines at
    // once, and a write that fails ends the run.
    auto written = [&] {
        if (out.flush()) return true;
        const int error = errno;
        err << "velmora-replay: cannot write the trace";
        if (error != 0) err << ": " << std::strerror(error);
        err << '\n';
        return false;
    };

    std::string trace;
    trace.reserve(1024);
    std::string text;
    ScriptCommand command;
    uint64_t lineNumber = 0;
    // One line at a time, in one buffer, so memory does not grow with the script.
    while (std::getline(in, text)) {
        ++lineNumber;
        errno = 0;  // so that a failed write names its own cause
        const std::string problem = ParseScriptLine(text, command);
        if (!problem.empty()) {
            if (!written()) return 1;
            err << "line " << lineNumber << ": " << problem << '\n';
            return 2;
        }
        try {
            switch (command.kind) {
                case ScriptCommand::Kind::None:
                    break;
                case ScriptCommand::Kind::Kinds:
                    for (uint8_t kind : command.kinds)
                        kinds_.Queue(kind - 1);
                    break;
                case ScriptCommand::Kind::HiScore:
                    game_.SetHiScore(command.value);
                    break;
                case ScriptCommand::Kind::Key:
                    game_.FormKeyDown(command.key, command.shift);
                    break;
                case ScriptCommand::Kind::Hold:
                    input_.Hold(command.held);
                    break;
                case ScriptCommand::Kind::Tick:
                    for (uint64_t i = 0; i < command.ticks && out; ++i) {
                        Tick(trace);
                        out.write(trace.data(), static_cast<std::streamsize>(trace.size()));
                    }
                    if (!written()) return 1;
                    break;
                case ScriptCommand::Kind::Dump: {
                    const std::string error =
                        target_ ? target_->WriteFrame(command.path)
                                : (drawingProblem_.empty() ? "frames cannot be drawn here"
                                                           : drawingProblem_);
                    if (!error.empty()) {
                        if (!written()) return 1;
                        err << "line " << lineNumber << ": dump: " << error << '\n';
                        return 2;
                    }
                    break;
                }
            }
        } catch (const QueuedRandom::Empty&) {
            if (!written()) return 1;
            err << "line " << lineNumber << ": no piece kind left in the queue\n";
            return 2;
        }
    }
    return written() ? 0 : 1;
}

}  // namespace velmora::replay
