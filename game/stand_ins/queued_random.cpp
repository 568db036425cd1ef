/*
 * Hands out the queued numbers in order, queuing piece kinds as kind minus one, so kind 1 is
 * queued as 0.
 */
#include "game/stand_ins/queued_random.h"

#include <string>

namespace velmora {

void QueuedRandom::Kinds(std::initializer_list<int> kinds) {
    for (int kind : kinds)
        values.push_back(kind - 1);
}

void QueuedRandom::Kinds(int kind, int count) {
    for (int i = 0; i < count; ++i)
        values.push_back(kind - 1);
}

int QueuedRandom::Random(int n) {
    // Recorded before either throw, so a failed request still shows its range.
    asked.push_back(n);
    if (values.empty()) throw Empty();
    const int value = values.front();
    if (value < 0 || value >= n) {
        throw std::out_of_range("the queued number " + std::to_string(value) +
                                " is not from 0 to " + std::to_string(n - 1));
    }
    values.pop_front();
    return value;
}

}  // namespace velmora
