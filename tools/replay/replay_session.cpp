#include "tools/replay/replay_session.h"

#include <exception>
#include <istream>
#include <ostream>

#include "tools/replay/replay_script.h"
#include "tools/replay/web_address.h"

namespace velmora::replay {

void ReplaySession::StartDrawing() {
    if (makeTarget_ == nullptr) return;
    target_ = makeTarget_(game_);
    if (!target_) return;
    painter_.SetTarget(&target_->painter());
    display_.SetTarget(&target_->display());
}

void ReplaySession::Tick(std::string& line) {
    ++tickNumber_;
    calls_.Clear();
    sound_.played.Clear();
    const bool timerOn = timer_.Enabled();
    if (timerOn) game_.GameTimerTimer();
    line.clear();
    AppendTraceLine(line, tickNumber_, game_, timerOn, sound_.played, calls_);
    line += '\n';
}

int ReplaySession::Run(std::istream& in, std::ostream& out, std::ostream& err) {
    // The main window's state right after its creation with an empty settings store.
    game_.engine.GameState = Title;
    game_.HelpTicks = 120;
    game_.WebLink = TWebLink{};
    game_.WebLink.LinkText = WebLinkText;
    timer_.SetEnabled(true);

    std::vector<std::string> lines;
    bool dumps = false;
    for (std::string text; std::getline(in, text);) {
        ScriptCommand command;
        if (ParseScriptLine(text, command).empty() && command.kind == ScriptCommand::Kind::Dump) {
            dumps = true;
        }
        lines.push_back(std::move(text));
    }
    if (dumps) {
        try {
            StartDrawing();
        } catch (const std::exception& e) {
            // Without frames the trace still runs; the first dump reports the cause.
            drawingProblem_ = e.what();
            target_.reset();
        }
    }

    std::string trace;
    trace.reserve(1024);
    ScriptCommand command;
    uint64_t lineNumber = 0;
    for (const std::string& text : lines) {
        ++lineNumber;
        const std::string problem = ParseScriptLine(text, command);
        if (!problem.empty()) {
            out.flush();
            err << "line " << lineNumber << ": " << problem << '\n';
            return 2;
        }
        try {
            switch (command.kind) {
                case ScriptCommand::Kind::None:
                    break;
                case ScriptCommand::Kind::Kinds:
                    for (uint8_t kind : command.kinds)
                        kinds_.Append(kind);
                    break;
                case ScriptCommand::Kind::HiScore:
                    game_.engine.HiScore = command.value;
                    break;
                case ScriptCommand::Kind::Key:
                    game_.FormKeyDown(command.key, command.shift);
                    break;
                case ScriptCommand::Kind::Hold:
                    input_.Hold(command.held);
                    break;
                case ScriptCommand::Kind::Tick:
                    for (uint64_t i = 0; i < command.ticks; ++i) {
                        Tick(trace);
                        out.write(trace.data(), static_cast<std::streamsize>(trace.size()));
                    }
                    break;
                case ScriptCommand::Kind::Dump: {
                    const std::string error =
                        target_ ? target_->WriteFrame(command.path)
                                : (drawingProblem_.empty() ? "frames cannot be drawn here"
                                                           : drawingProblem_);
                    if (!error.empty()) {
                        out.flush();
                        err << "line " << lineNumber << ": dump: " << error << '\n';
                        return 2;
                    }
                    break;
                }
            }
        } catch (const KindQueueEmpty& e) {
            out.flush();
            err << "line " << lineNumber << ": " << e.what() << '\n';
            return 2;
        }
    }
    out.flush();
    return 0;
}

}  // namespace velmora::replay
