// Moving and deleting all that is selected, each as one step and in time proportional to the selection. The caller
// redraws.
#pragma once

#include "core/document.h"

// The selection without what is deleted or named before, and without the elements of objects that are selected whole.
selection_t DistinctSelection();

// Each object, element and image moves once; GPS items and height maps stay.
void MoveSelection(point_t offset);
// Attachments, and the files of GPS items, are detached. Leaves nothing selected.
void DeleteSelection();
