#pragma once
// The reference lists of the help menu: for a level, the positive ions, the
// negative ions or the substances with trivial names, two entries a line,
// drawn in the small formula style on a silver picture.

#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace zentora {

enum class ReferenceList { PositiveIons, NegativeIons, TrivialNames };

constexpr int ReferenceImageWidth = 593;
constexpr int ReferenceDividerColumn = 287;

// The list's height unit H at a level; the picture is H + 30 high.
int ReferenceHeightUnit(ReferenceList list, int level);
// The window caption of a list, code page 1252.
std::string_view ReferenceCaption(ReferenceList list);

// One entry of a list as it reads (code page 1252): "Fe" 3+ "jern(III)ion",
// "SO4" 2- "sulfation", "H2O" 0 "vand". Charge is signed: + for the positive
// ions, - for the negative ones, 0 for a substance.
struct ReferenceEntry {
    std::string Formula;
    int Charge = 0;
    std::string Name;
};

// The entries of the list for the level, in the order of the list.
std::vector<ReferenceEntry> ReferenceEntries(ReferenceList list, int level);

// Clears the picture to silver, draws the dividing line and every entry of the
// list for the level. Levels outside 1..3 count as the nearest of them.
void DrawReferenceList(Canvas& canvas, ReferenceList list, int level);

}  // namespace zentora
