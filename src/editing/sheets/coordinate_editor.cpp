#include "editing/sheets/coordinate_editor.h"

#include "core/host.h"
#include "core/message_boxes.h"
#include "editing/element_actions.h"
#include "editing/properties/coordinate_text.h"
#include "shell/dialogs/input_dialogs.h"

bool EditElementCoordinates(HWND parent, rgn_t& object, int index) {
    if (!IsLivePiece(object, index))
        return false;
    if (object.kind == kPoint) {
        point_t point = object.origins[index].point;
        return ShowVertexCoordsDialog(parent, point) && MoveOriginToTyped(object, index, point);
    }
    fstring text = FormatCoordinateList(object.elements[index].points);
    while (ShowEditTextDialog(parent, text, "Nodes", true)) {
        std::string error;
        if (const auto points = ParseCoordinatePairs(text, &error)) {
            const bool performed = SetTypedElementPoints(object, index, *points);
            RedrawMap();
            return performed;
        }
        ShowErrorBox("%s", error.c_str());
    }
    return false;
}
