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
    // Points each of them at the pass of a live road that now leads from its node to that neighbour, in whichever
    // direction; failing that, at one that leads in the old direction to a node that the roads noted did not have, as
    // where a cut or a connection came in between, and sets out along the old pass's first stretch. A restriction that
    // no road leads so loses the road, which makes it invalid: its turn is gone, and Exchange brings it back.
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
        // Where the pass set out towards the neighbour: of several passes to new nodes, the one that runs that way.
        std::optional<std::array<point_t, 2>> start;
        // The values that the restriction does not have at present.
        rgn_t* road;
        bool dir;
        uint16_t place;

        bool Leaving() const { return leg != leg_t::kFrom; }
        // Where the road meets the restriction's other roads.
        const rg_node_t* Node() const;
        // Whether `candidate` leads from Node() to the neighbour, in the direction in which the traffic goes.
        std::optional<size_t> PassOf(const rgn_t& candidate, bool forward) const;
        bool SetsOutAsBefore(const rgn_t& candidate, bool forward, size_t pass) const;
        bool IsUnheld() const;
        void Exchange();
        void Repoint(std::span<rgn_t* const> roads, std::span<const rg_node_t* const> old_nodes);
    };

    void NoteArms(restriction_t& restriction, const rgn_t& road);

    std::vector<arm_t> arms_;
    std::vector<const rg_node_t*> old_nodes_;  // Of the roads noted, by address.
};

// The document's restrictions that a save writes: their roads are live and lead from the node to both neighbours.
// The history counts them before and after each step, and the step's report says how many went.
int CountHeldRestrictions();

// While one lives, the command that holds it reports the restrictions that go itself.
class own_restriction_report_t {
public:
    own_restriction_report_t() { ++depth_; }
    own_restriction_report_t(const own_restriction_report_t&) = delete;
    ~own_restriction_report_t() { --depth_; }

    static bool IsActive() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

// Tells the user how many restrictions went since `held` were counted, unless a command reports them itself.
void ReportRestrictionsGone(int held);
