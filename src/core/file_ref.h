// A file that a map was read from or has attached; the base of images and height maps.
#pragma once

#include <memory>

#include "core/fstring.h"

struct file_ref_t {
    file_ref_t() = default;
    file_ref_t(fstring file_path, bool is_referenced) : path(std::move(file_path)), referenced(is_referenced) {}
    // Moving takes no memory, so that detaching and restoring an attachment cannot fail halfway.
    file_ref_t(const file_ref_t&) = default;
    file_ref_t(file_ref_t&&) noexcept = default;
    file_ref_t& operator=(const file_ref_t&) = default;
    file_ref_t& operator=(file_ref_t&&) noexcept = default;
    virtual ~file_ref_t() = default;

    // Moves the content out and leaves a shell in the map, which the caller marks as removed. Whoever keeps the result
    // can give it back to Restore; dropping it frees the content. A plain source file has none.
    virtual std::unique_ptr<file_ref_t> Detach() { return nullptr; }
    virtual void Restore(std::unique_ptr<file_ref_t>) {}

    fstring path;
    bool removed = false;     // Its objects count as deleted; an attachment is neither drawn nor saved.
    bool referenced = false;  // The text saver writes a line that attaches the file again.
};
