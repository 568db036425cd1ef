#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "engine/random_source.h"

namespace velmora {

// Chance as a script or a test chooses it: hands out the queued numbers in order and keeps the
// range of every request. Asking with nothing queued, or for a range the next number is not
// in, throws: a replay script reports it, a test fails on it.
class QueuedRandom : public RandomSource {
  public:
    class Empty : public std::runtime_error {
      public:
        Empty() : std::runtime_error("a random number was asked for with none queued") {}
    };

    QueuedRandom() = default;
    explicit QueuedRandom(std::initializer_list<int> queued) : values(queued) {}

    void Queue(int value) { values.push_back(value); }
    // Queues piece kinds (1 to 7) for the kind choices to come.
    void Kinds(std::initializer_list<int> kinds);
    void Kinds(int kind, int count);

    int Random(int n) override;

    std::deque<int> values;  // still to hand out
    std::vector<int> asked;  // the n of every request; whoever needs no record clears it
};

}  // namespace velmora
