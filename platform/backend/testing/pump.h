// Letting the calling thread's messages flow, for the driver's own waits as for the tests'.
#pragma once

#include <chrono>
#include <functional>

namespace platform::testing::detail {

void pump();
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

} // namespace platform::testing::detail
