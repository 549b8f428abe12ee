// Selecting objects by a condition. A filter starts with the values last stored; win/filter_dialogs.h edits it.
#pragma once

#include <string>

#include "core/letter_case.h"
#include "core/rgn.h"
#include "platform/code_pages.h"

class CFilter {
public:
    // Waypoints, tracks and routes never match.
    virtual bool Match(const rgn_t& object) const = 0;
    // All but `in_selection_only`.
    virtual void Store() const = 0;

    bool in_selection_only = false;

protected:
    ~CFilter() = default;
};

class CTypeFilter final : public CFilter {
public:
    CTypeFilter();

    bool Match(const rgn_t& object) const override;
    void Store() const override;
    // "Restaurant (0x2a00, point)".
    std::string DescribeType() const;

    rgn_kind_t kind;
    uint16_t type;
};

// Finds the labels that contain a text.
class CLabelFilter final : public CFilter {
public:
    static constexpr size_t kMaxPattern = 255;

    CLabelFilter();

    bool Match(const rgn_t& object) const override;
    void Store() const override;

    void SetPattern(std::string_view pattern);
    const std::string& Pattern() const { return pattern_; }

    bool case_sensitive;

private:
    std::string InCapitals(std::string_view text) const;

    // Labels are shown and typed in the system's code page.
    mutable alphabet_t alphabet_{kAnsiCodePage};
    std::string pattern_;
    std::string upper_pattern_;
};

// Adds the map's matching objects to the selection, or keeps only the matching ones in it; shows the change.
void SelectByFilter(const CFilter& filter);
