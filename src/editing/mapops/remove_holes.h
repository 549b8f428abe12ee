// The whole-map action for receivers that know no holes.
#pragma once

// Makes each hole a part of the ring around it, by a bridge of no width. Redraws the map.
void RemoveHoles();
