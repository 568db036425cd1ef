#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/seeded_random.h"
#include "game/game.h"
#include "game/stand_ins/null_ports.h"
#include "game/stand_ins/queued_random.h"
#include "game/stand_ins/recorders.h"

namespace velmora::replay {

// What the replay draws on: a real painter and display when frames can be dumped.
class FrameTarget {
  public:
    virtual ~FrameTarget() = default;
    virtual FramePainter& painter() = 0;
    virtual DisplayPort& display() = 0;
    // Writes the last presented frame as a binary PPM; returns an error text or "".
    virtual std::string WriteFrame(const std::string& path) = 0;
};

// Makes the frame target, or nothing where frames cannot be drawn.
using FrameTargetFactory = std::unique_ptr<FrameTarget> (*)();

// One replayed game: the window's start state with an empty store, driven by script lines.
class ReplaySession {
  public:
    // Frames are drawn only for a script that dumps one: drawing is most of a tick's cost,
    // and the trace does not depend on it.
    explicit ReplaySession(FrameTargetFactory makeTarget = nullptr) : makeTarget_(makeTarget) {}

    // Runs a script line by line as it comes. Trace lines go to out, flushed after every tick
    // command; errors to err. Returns the exit status: 0; 1 when the trace cannot be written;
    // 2 for a bad script line, an empty kind queue or a frame that cannot be written.
    int Run(std::istream& in, std::ostream& out, std::ostream& err);

    Game& game() { return game_; }

  private:
    void Tick(std::string& line);
    void StartDrawing();

    // What each tick drew and played, for its trace line; the drawing goes on to the frame
    // target when there is one.
    RecordingScreen screen_;
    RecordingSound sound_;
    LatchedInput input_;
    NullTimer timer_;
    // The piece kinds the script queued.
    QueuedRandom kinds_;
    // The replay keeps the high score in the game only.
    NullStore store_;
    NullShell shell_;
    // The title figures' chance, apart from the queued kinds: a fixed seed, so the same script
    // dumps the same frames.
    SeededRandom figures_{20261210};
    Game game_{
        GameServices{screen_, screen_, input_, sound_, timer_, kinds_, store_, shell_, &figures_}};
    FrameTargetFactory makeTarget_;
    std::unique_ptr<FrameTarget> target_;
    std::string drawingProblem_;
    uint64_t tickNumber_ = 0;
};

// Appends the trace line of the state after tick number `tick` (without a newline).
void AppendTraceLine(std::string& out, uint64_t tick, const Game& game, bool timerOn,
                     const CallLog& sounds, const CallLog& calls);

}  // namespace velmora::replay
