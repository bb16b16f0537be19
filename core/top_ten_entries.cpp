#include "top_ten_entries.h"

namespace zentora {

void TopTenEntries::Enter(int position, std::string_view name, std::int32_t score)
{
    InsertTopTenEntry(list_, position, name, score);
    unsaved_ = true;
}

void TopTenEntries::Load(const TopTenTable& list)
{
    list_ = list;
    unsaved_ = false;
}

}  // namespace zentora
