#pragma once
// The help's keywords: a topic key and the page and anchor it opens.

#include <string_view>
#include <vector>

namespace zentora::web {

struct HelpPage {
    std::string_view Topic;
    std::string_view Page;  // "ionnavne.html#romertal"
};

const std::vector<HelpPage>& HelpPages();

}  // namespace zentora::web
