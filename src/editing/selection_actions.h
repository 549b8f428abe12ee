// Moving and deleting all that is selected, each as one step and in time proportional to the selection. The caller
// redraws.
#pragma once

#include "core/coordinates.h"

// Objects, elements and images. What is selected twice, or both whole and by element, moves once.
void MoveSelection(point_t offset);
// Attachments, and the files of GPS items, are detached. Leaves nothing selected.
void DeleteSelection();
