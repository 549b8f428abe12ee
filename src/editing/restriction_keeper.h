// Keeps turn restrictions with their roads while those are split, reversed, joined or replaced.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "core/rgn.h"

// An action calls Note for each road before it changes it, then Repoint once, and Exchange in every Undo and Redo.
// The work depends on the roads given and the number of restrictions, not on the size of the map.
class restriction_keeper_t {
public:
    // Remembers the document's restrictions that name the road, and the neighbouring node that each of them means.
    void Note(const rgn_t& road);
    // Points each of them at the live road that now leads from its node to that neighbour, in whichever direction;
    // failing that, as when a new node has come in between, at the first that leaves its node in the old direction.
    void Repoint(std::span<rgn_t* const> roads);
    void Repoint(std::initializer_list<rgn_t*> roads) { Repoint(std::span(roads.begin(), roads.size())); }
    void Exchange();

    bool IsEmpty() const { return arms_.empty(); }
    // After Repoint: the restrictions noted that no live road now leads to their neighbour.
    int CountUnheld() const;

private:
    // The road on which the traffic comes, the via road on which it goes on, or the road on which it leaves.
    enum class leg_t : uint8_t { kFrom, kVia, kTo };

    struct arm_t {
        restriction_t* restriction;
        leg_t leg;
        // The next node that the traffic meets on the road; on a via road, its end.
        const rg_node_t* neighbour;
        bool on_loop;  // The road led to that neighbour in both directions.
        // The values that the restriction does not have at present.
        rgn_t* road;
        bool dir;
        uint16_t place;

        bool Leaving() const { return leg != leg_t::kFrom; }
        // Where the road meets the restriction's other roads.
        const rg_node_t* Node() const;
        // Whether `candidate` leads from Node() to the neighbour, in the direction in which the traffic goes.
        std::optional<size_t> PassOf(const rgn_t& candidate, bool forward) const;
        bool IsUnheld() const;
        void Exchange();
        void Repoint(std::span<rgn_t* const> roads);
    };

    void NoteArms(restriction_t& restriction, const rgn_t& road);

    std::vector<arm_t> arms_;
};
