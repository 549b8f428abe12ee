#include "core/out_of_memory.h"

#include "core/message_boxes.h"

void COutOfMemory::Report() const {
    ShowErrorBox(
        "Not enough free memory:\n %0.3f MB are requested.\n %0.3f MB are free (but may be highly fragmented).",
        RequestedMegabytes(), FreeMegabytes());
}
