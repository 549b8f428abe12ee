// Which kinds of places attract a vertex that the user moves or places.
#pragma once

// The values are stored in the settings. Their combinations also tell what kind of place a snap has found.
enum snap_option_t : int {
    soEnd = 0x1,
    soMid = 0x2,
    soInt = 0x4,
    soNrm = 0x8,    // The foot of the perpendicular from a neighbouring vertex.
    soNear = 0x10,  // The nearest point of an edge; it excludes the other places on edges.
    soGuideLineHorz = 0x100,
    soGuideLineVert = 0x200,
    soGuideLineExt = 0x400,   // Along the edges that meet at a marker.
    soGuideLineNorm = 0x800,  // Across them.
    soAutoMarking = 0x1000,
};

constexpr int kGuideLineOptions = soGuideLineHorz | soGuideLineVert | soGuideLineExt | soGuideLineNorm;
constexpr int kDefaultSnapOptions = soEnd | soMid | soInt;

inline int g_SnapOptions = kDefaultSnapOptions;

// soNear does not outlast a run of the program.
void LoadSnapOptions();
// Also stores the options and updates the menu.
void ToggleSnapOption(snap_option_t option);
