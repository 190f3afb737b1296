// The program's clock is made at its first use: speed it up before any test runs.
#include <cstdlib>
#include <string>

#include "demo_fixture.h"

namespace {

const bool scaled = [] {
    ::setenv("TANDRO_TIME_SCALE", std::to_string(static_cast<int>(demo_test::time_scale)).c_str(), 0);
    return true;
}();

} // namespace
