// The whole-map actions that turn one object for each level into one object for all levels, and back. Both redraw.
#pragma once

// An object takes over those of its type and label that lie at the same place on a coarser level.
void JoinRgnLevels();
// Each object keeps the level of its first element or origin; every other level becomes an object of its own.
void SplitRgnLevels();
