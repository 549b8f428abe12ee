// Remembers which thing has taken the place of which, so that pointers to the old ones can follow.
#pragma once

#include <unordered_map>

template <typename T>
class pointer_map_t {
public:
    void Add(const T* original, T* replacement) { replacements_.emplace(original, replacement); }
    bool IsEmpty() const { return replacements_.empty(); }

    // Null for a thing without a replacement.
    T* Find(const T* original) const {
        const auto found = original ? replacements_.find(original) : replacements_.end();
        return found == replacements_.end() ? nullptr : found->second;
    }
    // Leaves a pointer to a thing without a replacement as it is.
    void Redirect(T*& pointer) const {
        if (T* replacement = Find(pointer))
            pointer = replacement;
    }

private:
    std::unordered_map<const T*, T*> replacements_;
};
