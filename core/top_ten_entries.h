#pragma once
// The top-ten list as the program changes it. Names entered since the list was
// last saved or loaded are unsaved: the exit and "Åbn Scorefil" ask before
// they would be lost.

#include <cstdint>
#include <string_view>

#include "score_file.h"

namespace zentora {

class TopTenEntries {
public:
    explicit TopTenEntries(TopTenTable& list) : list_(list) {}

    const TopTenTable& List() const { return list_; }

    // Enters a name at position (1..10); those below move one place down.
    void Enter(int position, std::string_view name, std::int32_t score);
    // The list was written to a file.
    void Saved() { unsaved_ = false; }
    // The list is replaced by one read from a file.
    void Load(const TopTenTable& list);

    bool HasUnsavedEntries() const { return unsaved_; }

private:
    TopTenTable& list_;
    bool unsaved_ = false;
};

}  // namespace zentora
