// The texts of a sub-map's LBL sub-file. Control codes become the "~[0x1f]" forms of the text format.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/progress.h"

class img_labels_t {
public:
    // Stored offsets are multiplied by 2^shift.
    img_labels_t(std::string_view data, bool six_bit, unsigned shift) : data_(data), six_bit_(six_bit), shift_(shift) {}

    // Decodes label after label. False when g_CancelFlag interrupted it.
    bool DecodeAll(progress_range_t progress);

    // By stored offset; empty outside the data. The text lives as long as this object.
    std::string_view Find(uint32_t stored_offset);
    // For the fields in which 0 stands for no label.
    std::string_view FindOptional(uint32_t stored_offset) { return stored_offset == 0 ? "" : Find(stored_offset); }

private:
    struct entry_t {
        size_t offset;
        size_t text_start;
        size_t length;
    };

    // Replaces `label`, and returns the number of bytes up to the next label.
    size_t Decode(std::string_view bytes, std::string& label) const;

    std::string_view data_;
    bool six_bit_;
    unsigned shift_;
    std::vector<entry_t> entries_;  // By offset.
    std::string texts_;
    // Padding throws the scan off the labels that follow it; those are decoded when they are asked for.
    std::map<size_t, std::string> missed_;
};
