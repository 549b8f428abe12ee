// How the objects of a type look, as plain data. The Windows side makes the pens, brushes and fonts
// (win/type_drawing.h).
#pragma once

#include <compare>
#include <cstdint>

#include "core/color.h"

struct rgn_t;

enum class stroke_t : uint8_t { kNone, kSolid, kDashed, kDotted };

struct line_style_t {
    stroke_t stroke = stroke_t::kNone;
    uint8_t width = 0;  // In pixels.
    color_t color = 0;

    auto operator<=>(const line_style_t&) const = default;
};

enum class texture_t : uint8_t { kNone, kSolid, kDiagonalHatch, kVerticalHatch, kCrossHatch, kPattern };

struct fill_style_t {
    texture_t texture = texture_t::kNone;
    color_t color = 0;  // For a pattern, the colour that its white pixels take.
    int pattern = 0;    // A pattern_id_t.

    auto operator<=>(const fill_style_t&) const = default;
};

enum class label_font_t : uint8_t { kInterface, kMedium, kLarge };
constexpr int kLabelFontCount = 3;

// Where a label is drawn, and how an elevation in it is treated.
enum class label_drawing_t : uint8_t {
    kAtPoint,
    kCentered,
    kAtAnchor,
    kRotated,
    kElevation,
    kDepth,
    kRotatedElevation,
    kRotatedDepth,
    kWithElevation,
    kShieldOrRotated,
};

struct label_style_t {
    label_font_t label_font = label_font_t::kInterface;
    color_t label_color = 0;
    // Places and measures the label.
    void (*prepare_label)(rgn_t& object) = nullptr;
    label_drawing_t draw_label = label_drawing_t::kAtPoint;
};
