#include "top_ten.h"

namespace zentora {

void TopTen::Enter(int position, std::string_view name, std::int32_t score)
{
    InsertTopTenEntry(list_, position, name, score);
    unsaved_ = true;
}

void TopTen::Load(const TopTenTable& list)
{
    list_ = list;
    unsaved_ = false;
}

}  // namespace zentora
