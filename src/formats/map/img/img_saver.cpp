#include "formats/map/img/img_saver.h"

#include "core/map.h"
#include "core/message_boxes.h"
#include "core/types/type_set.h"

bool CGarminImgSaver::CanSave(const map_t& map) const {
    return map.type_set == &g_GarminTypeSet;
}

bool CGarminImgSaver::Prepare(map_t&) {
    ShowErrorBox(
        "Sorry, the feature is not implemented.\n"
        "Please use menu 'File | Export | Garmin IMG / cgpsmapper.exe' instead.");
    return false;
}
