// Where an object's label goes and how large it is. A type names one of the Place functions; each sets the object's
// label anchor, angle, size and kRgnLabelPlaced, and only measures when the object has too few points.
#pragma once

struct rgn_t;

// Whole degrees from -90 to 90 for a direction on the ground, turned so that text never reads upside down.
int LabelAngle(float dy, float dx);

// Only an object with an extent has its text measured; for the others an estimate will do.
void MeasureLabel(rgn_t& object);

// At the first origin, or at the mean of the points.
void PlaceLabelAtPoint(rgn_t& object);
// On the segment that lies halfway along the middle element.
void PlaceLabelAlongMiddle(rgn_t& object);
// On a long side of a drawn-out polygon, such as a river.
void PlaceLabelAcrossExtent(rgn_t& object);
