// The program's operator new and delete; the library's array and nothrow forms call them. A failure says how much was
// asked for.
//
// The last resort lives here too. What the runtime takes from the heap for itself (the exception that a throw makes, a
// thread's first use of a thread-local, the threads library's records) it takes through malloc, calloc and realloc,
// and it ends the program when they fail. The link sends these through the wrappers below, which give the runtime the
// spare kept in hand when the heap has no room, and failing that the address space kept for the heap to grow into.
// The program's own blocks never take it: operator new asks the heap itself.
//
// A large map is a million small blocks, and taking each from the heap would be the largest cost of loading it. So
// small blocks are cut from slabs of one size each. An empty slab goes back to the heap.
#include <windows.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "core/out_of_memory.h"
#include "platform/memory.h"

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
}

namespace {

constexpr size_t kAlignment = 16;
constexpr size_t kMaxStride = 512;
constexpr size_t kSlabSize = 32768;

struct slab_t {
    slab_t* previous = nullptr;
    slab_t* next = nullptr;
    void* free_blocks = nullptr;  // Each holds the address of the next.
    size_t stride = 0;
    size_t cut = 0;  // The offset of the first block never handed out.
    size_t used = 0;

    bool IsFull() const { return !free_blocks && cut + stride > kSlabSize; }
};

// Before every block stands the address of its slab: null for one that came straight from the heap.
constexpr size_t kTagSize = sizeof(slab_t*);

slab_t*& SlabOf(void* block) {
    return static_cast<slab_t**>(block)[-1];
}

constexpr size_t TaggedSize(size_t size) {
    return (size + kTagSize + kAlignment - 1) / kAlignment * kAlignment;
}

// The blocks of one size. Needs no constructor to run, since other files' static objects allocate.
class CSizeClass {
public:
    // Null when the heap is exhausted.
    void* Allocate(size_t stride) {
        const std::lock_guard guard(*this);
        if (!open_slabs_) {
            void* memory = __real_malloc(kSlabSize);
            if (!memory)
                return nullptr;
            Link(*new (memory) slab_t{.stride = stride, .cut = TaggedSize(sizeof(slab_t))});
        }
        slab_t& slab = *open_slabs_;
        void* block = slab.free_blocks;
        if (block) {
            slab.free_blocks = *static_cast<void**>(block);
        } else {
            block = reinterpret_cast<char*>(&slab) + slab.cut;
            slab.cut += stride;
            SlabOf(block) = &slab;
        }
        ++slab.used;
        if (slab.IsFull())
            Unlink(slab);
        return block;
    }

    void Free(slab_t& slab, void* block) {
        const std::lock_guard guard(*this);
        if (slab.IsFull())
            Link(slab);
        *static_cast<void**>(block) = slab.free_blocks;
        slab.free_blocks = block;
        // The last open slab stays, or one short-lived block would make and free a slab each time.
        if (--slab.used == 0 && (slab.previous || slab.next)) {
            Unlink(slab);
            std::free(&slab);
        }
    }

    void lock() { AcquireSRWLockExclusive(&lock_); }
    void unlock() { ReleaseSRWLockExclusive(&lock_); }

private:
    void Link(slab_t& slab) {
        slab.previous = nullptr;
        slab.next = open_slabs_;
        if (slab.next)
            slab.next->previous = &slab;
        open_slabs_ = &slab;
    }

    void Unlink(const slab_t& slab) {
        (slab.previous ? slab.previous->next : open_slabs_) = slab.next;
        if (slab.next)
            slab.next->previous = slab.previous;
    }

    SRWLOCK lock_ = SRWLOCK_INIT;
    slab_t* open_slabs_ = nullptr;  // Those that are not full.
};

constinit std::array<CSizeClass, kMaxStride / kAlignment> g_SizeClasses;

CSizeClass& SizeClassOf(size_t stride) {
    return g_SizeClasses[stride / kAlignment - 1];
}

void* AllocateLarge(size_t size) {
    void* memory = size <= SIZE_MAX - kAlignment ? __real_malloc(size + kAlignment) : nullptr;
    if (!memory)
        return nullptr;
    void* block = static_cast<char*>(memory) + kAlignment;
    SlabOf(block) = nullptr;
    return block;
}

// For the exception object, the unwinding of the stack and the text of the report, with room to spare. In pieces, so
// that one failure takes no more than it needs, and so that what the heap gets back in a piece of work's scattered
// blocks can make them whole again.
constexpr size_t kThrowSparePiece = 16 << 10;
constexpr size_t kSpareAddressSpace = kLeastHeapGrowth;
constinit std::array<std::atomic<void*>, 4> g_ThrowSpare = {};
constinit std::atomic<void*> g_SpareAddressSpace = nullptr;

void GiveUpAddressSpace(void* space) {
    if (space)
        VirtualFree(space, 0, MEM_RELEASE);
}

// Gives the heap what was kept for it, a piece of the spare at a time and then the address space; false when nothing
// is left to give.
bool GiveUpLastResort() {
    for (std::atomic<void*>& piece : g_ThrowSpare) {
        if (void* spare = piece.exchange(nullptr)) {
            std::free(spare);
            return true;
        }
    }
    void* space = g_SpareAddressSpace.exchange(nullptr);
    GiveUpAddressSpace(space);
    return space != nullptr;
}

template <typename Allocation>
void* AllocateForTheRuntime(Allocation allocation) {
    for (;;) {
        if (void* block = allocation())
            return block;
        if (!GiveUpLastResort())
            return nullptr;
    }
}

}  // namespace

extern "C" void* __wrap_malloc(size_t size) {
    return AllocateForTheRuntime([&] { return __real_malloc(size); });
}

extern "C" void* __wrap_calloc(size_t count, size_t size) {
    return AllocateForTheRuntime([&] { return __real_calloc(count, size); });
}

// A null result with a size of zero is no failure: the block is freed.
extern "C" void* __wrap_realloc(void* block, size_t size) {
    if (size == 0)
        return __real_realloc(block, size);
    return AllocateForTheRuntime([&] { return __real_realloc(block, size); });
}

void HoldThrowSpare() {
    for (std::atomic<void*>& piece : g_ThrowSpare) {
        if (piece.load())
            continue;
        void* spare = __real_malloc(kThrowSparePiece);
        if (!spare) {
            GiveUpAddressSpace(g_SpareAddressSpace.exchange(nullptr));
            spare = __real_malloc(kThrowSparePiece);
        }
        if (!spare)
            return;
        void* none = nullptr;
        if (!piece.compare_exchange_strong(none, spare))
            std::free(spare);
    }
    if (!g_SpareAddressSpace.load()) {
        void* none = nullptr;
        void* space = VirtualAlloc(nullptr, kSpareAddressSpace, MEM_RESERVE, PAGE_NOACCESS);
        if (space && !g_SpareAddressSpace.compare_exchange_strong(none, space))
            GiveUpAddressSpace(space);
    }
}

void* operator new(size_t size) {
    const size_t stride = TaggedSize(size);
    if (void* block = size <= kMaxStride - kTagSize ? SizeClassOf(stride).Allocate(stride) : AllocateLarge(size))
        return block;
    // What was asked of the system for a small block is a new piece of the heap. The exception takes its room from
    // the last resort.
    throw COutOfMemory(size > kLargestHeapBlock ? size : kLeastHeapGrowth, FreeMemory());
}

void operator delete(void* block) noexcept {
    if (!block)
        return;
    if (slab_t* slab = SlabOf(block))
        SizeClassOf(slab->stride).Free(*slab, block);
    else
        std::free(static_cast<char*>(block) - kAlignment);
}

void operator delete(void* block, size_t) noexcept {
    operator delete(block);
}
