#pragma once
// The top-ten list as the program keeps it: ten places and a spare, where a
// new score goes, and the names entered since the list was last saved or
// loaded (the exit and "Åbn top-ti-fil" ask before they would be lost).

#include <cstdint>
#include <string_view>

#include "score_file.h"

namespace zentora {

class TopTen {
public:
    const TopTenTable& List() const { return list_; }

    // The place (1..10) the score takes; 0 when it beats none.
    int PlaceFor(std::int32_t score) const { return FindTopTenPosition(list_, score); }
    // Enters a name at position (1..10); those below move one place down.
    void Enter(int position, std::string_view name, std::int32_t score);
    // The list was written to a file.
    void Saved() { unsaved_ = false; }
    // The list is replaced by one read from a file.
    void Load(const TopTenTable& list);

    bool HasUnsavedEntries() const { return unsaved_; }

private:
    TopTenTable list_{};
    bool unsaved_ = false;
};

}  // namespace zentora
