#include "random_source.h"

#include <chrono>

namespace zentora {

void RandomSource::SeedFromTimeOfDay(std::chrono::system_clock::time_point now)
{
    using namespace std::chrono;
    const auto msOfDay = duration_cast<milliseconds>(now.time_since_epoch()).count() % (24LL * 60 * 60 * 1000);
    Seed(static_cast<std::uint32_t>(msOfDay));
}

}  // namespace zentora
