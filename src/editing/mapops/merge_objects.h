// Making one new object of the selected ones, which are deleted. Only objects that are selected whole count, and no
// GPS items. The caller redraws.
#pragma once

// There are at least two polylines, and each has one element.
bool CanMergePolylines();
// Glues the polylines end to end, always the two nearest ends first.
void MergeSelectedPolylines();

// Points aside, there are at least two objects, all of one kind.
bool CanJoinObjects();
// Collects their elements as they are.
void JoinSelectedObjects();
