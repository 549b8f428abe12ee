// The filling of the address space and the heap, without the test framework: the journeys' probe fills the editor's
// memory with it too.
#include <algorithm>
#include <cstdlib>

#include "support/win/full_memory.h"

// The heap as the program's own blocks take it: what std::malloc could not have from it, the runtime's last resort
// would give.
extern "C" void* __real_malloc(size_t size);

namespace {

constexpr size_t kMostPieces = 1 << 16;
// Of the heap: a heap that has many small holes left needs as many blocks.
constexpr size_t kMostBlocks = 1 << 20;

}  // namespace

full_address_space_t::full_address_space_t(bool heap_too) {
    pieces_.reserve(kMostPieces);
    blocks_.reserve(kMostBlocks);
    TakeTheRest(heap_too);
}

void full_address_space_t::TakeTheRest(bool heap_too) {
    for (size_t size = size_t{1} << 30; size >= kGranularity; size /= 2) {
        while (pieces_.size() < kMostPieces) {
            void* piece = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
            if (!piece)
                break;
            pieces_.push_back({piece, size});
        }
    }
    for (size_t size = kGranularity; heap_too && size >= 16; size /= 4) {
        while (blocks_.size() < kMostBlocks) {
            void* block = __real_malloc(size);
            if (!block)
                break;
            blocks_.push_back(block);
        }
    }
}

std::vector<full_address_space_t::piece_t>::iterator full_address_space_t::SmallestPiece(size_t size) {
    const auto fits = [&](const piece_t& piece) { return piece.size >= size; };
    auto chosen = std::ranges::find_if(pieces_, fits);
    for (auto piece = chosen; piece != pieces_.end(); ++piece) {
        if (fits(*piece) && piece->size < chosen->size)
            chosen = piece;
    }
    return chosen;
}

void full_address_space_t::GiveBack(size_t size) {
    const auto chosen = SmallestPiece(size);
    if (chosen == pieces_.end())
        return;
    VirtualFree(chosen->address, 0, MEM_RELEASE);
    pieces_.erase(chosen);
}

void full_address_space_t::GiveBackAtRandom(uint64_t bytes, uint32_t seed) {
    const auto next = [&seed] { return (seed = seed * 1664525 + 1013904223) >> 8; };
    // Half in pieces of the address space, for the large blocks; half in blocks of the heap, for the small ones.
    for (uint64_t freed = 0; freed < bytes / 2 && !pieces_.empty();) {
        const size_t chosen = next() % pieces_.size();
        freed += pieces_[chosen].size;
        VirtualFree(pieces_[chosen].address, 0, MEM_RELEASE);
        pieces_[chosen] = pieces_.back();
        pieces_.pop_back();
    }
    for (uint64_t freed = 0; freed < bytes / 2 && !blocks_.empty();) {
        const size_t chosen = next() % blocks_.size();
        freed += _msize(blocks_[chosen]);
        std::free(blocks_[chosen]);
        blocks_[chosen] = blocks_.back();
        blocks_.pop_back();
    }
}

full_address_space_t::~full_address_space_t() {
    for (void* block : blocks_)
        std::free(block);
    for (const piece_t& piece : pieces_)
        VirtualFree(piece.address, 0, MEM_RELEASE);
}
