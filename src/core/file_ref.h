// A file that a map was read from or has attached; the base of images and height maps.
#pragma once

#include "core/fstring.h"

struct file_ref_t {
    file_ref_t() = default;
    file_ref_t(fstring file_path, bool is_referenced) : path(std::move(file_path)), referenced(is_referenced) {}
    virtual ~file_ref_t() = default;

    fstring path;
    bool removed = false;     // Its objects count as deleted; an attachment is neither drawn nor saved.
    bool referenced = false;  // The text saver writes a line that attaches the file again.
};
