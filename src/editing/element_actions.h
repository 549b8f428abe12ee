// The actions on whole elements of a line or polygon and on the origins of a point; an index names either. None of
// them redraws.
#pragma once

#include <string>
#include <vector>

#include "core/document.h"
#include "editing/undo.h"

// Whether the index names an element or origin that is not deleted.
bool IsLivePiece(const rgn_t& object, int index);

// These three follow a change of a polygon's ring with RefreshHoles, which may reorder the elements. To edit several
// by their indexes, use an element_group_t.
// The index may be kWholeObject. GPS items stay where they are.
void MoveObject(rgn_t& object, int index, point_t offset);
void CopyElement(int level, rgn_t& object, int index);
// The object goes with its last element.
void DeleteElement(rgn_t& object, int index);

// Makes an object of the element, unless it is the only one.
void ExtractElement(rgn_t& object, int index);

// Replaces one element on each of the coarser levels by an end level.
bool CanNormalizeObject(const rgn_t& object);
bool NormalizeObject(rgn_t& object);

// Decides which rings are holes and puts each behind its outer ring. The selection's indexes follow.
bool RefreshHoles(rgn_t& polygon);

// An undo group in which element indexes stay valid: MoveObject, CopyElement and DeleteElement leave RefreshHoles to
// its end, where it runs once for each polygon.
class element_group_t {
public:
    explicit element_group_t(std::string name);
    ~element_group_t() noexcept(false);

    // RefreshHoles, at the end of the open group if there is one; nothing for other objects than live polygons.
    static void RefreshHolesSoon(rgn_t& object);

private:
    undo_group_t group_;
    // As they were noted, some more than once: a set would cost an allocation for each.
    std::vector<rgn_t*> polygons_;
    int exceptions_;

    static inline element_group_t* outermost_ = nullptr;
};
