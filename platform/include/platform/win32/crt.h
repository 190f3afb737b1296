// The platform's C run-time generator: rand() gives 0 to 32767, each thread starts from seed 1,
// and srand() reseeds the calling thread only. glibc's rand has another range and sequence.
//
// Code written for the platform calls rand() and srand() from <cstdlib> as usual: every program
// linked with the layer has those calls bound to the layer's generator (the layer adds the
// linker options --wrap=rand and --wrap=srand to its users). Only the calls made by code linked
// into the program are redirected; shared libraries keep glibc's generator, so nothing outside
// the program can advance the platform's sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The platform's maximum, not glibc's.
#undef RAND_MAX
#define RAND_MAX 0x7FFF

namespace platform::crt {

int rand();
void srand(unsigned int seed);

// The next count values of the calling thread's sequence, exactly what count calls of rand()
// would return, in order; the sequence goes on after them as after those calls.
void rand_fill(std::uint16_t* out, std::size_t count);

} // namespace platform::crt
