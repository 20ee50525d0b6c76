#pragma once

#include <future>
#include <utility>

namespace tessary::match {

// Runs first on a thread of its own and second on the calling thread, and returns once both
// are done; an exception from either reaches the caller. The matcher reads the two maps alike
// and apart from each other, so on a machine with two cores their halves of the work take the
// time of one.
template <class First, class Second>
void SideBySide(First&& first, Second&& second) {
    std::future<void> other = std::async(std::launch::async, std::forward<First>(first));
    std::forward<Second>(second)();
    other.get();
}

}  // namespace tessary::match
