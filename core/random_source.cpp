#include "random_source.h"

#include <chrono>

namespace zentora {

void RandomSource::SeedFromTimeOfDay()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    const auto msOfDay = duration_cast<milliseconds>(now).count() % (24LL * 60 * 60 * 1000);
    Seed(static_cast<std::uint32_t>(msOfDay));
}

}  // namespace zentora
