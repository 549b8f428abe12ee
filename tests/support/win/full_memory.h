// The program at the edge of memory: its address space and heap taken by the test, and a routable map to fill it with.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A 32-bit program's address space can be filled; a 64-bit one's would outlast the memory of the machine.
bool FillsItsAddressSpace();

// While it lives, the address space that is left is taken, in the largest pieces that can be had, and with
// `heap_too` the heap's own free room as well: so a large map leaves the program when it has filled the rest.
class full_address_space_t {
public:
    explicit full_address_space_t(bool heap_too);
    full_address_space_t(const full_address_space_t&) = delete;
    ~full_address_space_t();

    // Takes what has come free since, as a command that runs out of memory after another would; it needs none.
    void TakeTheRest(bool heap_too);

    // Gives back the smallest piece of at least `size` bytes, as the user may close something before a command.
    void GiveBack(size_t size);

    // Gives back `count` holes of `size` bytes each, a multiple of 64 KB, with address space kept between them: room
    // for work of many blocks, none larger than a hole, and none for a single block larger than a hole.
    void GiveBackApart(size_t size, size_t count);

    // Frees pieces and blocks of the heap, chosen by `seed`, until about so many bytes are free: the next work then
    // runs out at some allocation of its own. Needs no memory.
    void GiveBackAtRandom(uint64_t bytes, uint32_t seed);

private:
    // Of the address space's reservations.
    static constexpr size_t kGranularity = 64 << 10;

    struct piece_t {
        void* address;
        size_t size;
    };
    // The end where none is that large.
    std::vector<piece_t>::iterator SmallestPiece(size_t size);

    std::vector<piece_t> pieces_;
    std::vector<void*> blocks_;
};

// A routable map of so many roads added to the document, as the editor has it after a load or after connecting lines:
// roads of two points, with a node at either end and their extra records; half of them have no id yet. Without
// `records`, the roads lack them, as no road that the editor makes or reads does.
void AddRoads(int count, bool records = true);

// The whole map of a file, which every save of the map must give alike: the roads with their nodes and unique ids.
void ExpectWholeRoutableMap(const std::string& path, size_t objects, size_t nodes);
