#include "shell/view/zoom.h"

#include "core/units.h"
#include "shell/view/scale_bar.h"
#include "shell/view/view_transform.h"

namespace {

constexpr int kFitMarginPx = 100;
// A fit may leave the range of the zoom commands, but not this one: beyond it the pixels per degree degenerate.
constexpr float kMinFitScale = 1e-4f;
constexpr float kMaxFitScale = 1e8f;
// Below this scale the bar of the non-metric units is measured in feet.
constexpr float kFeetBelowScale = 4;
// A smaller object is shown with this many degrees around it.
constexpr float kObjectMargin = 0.01f;

float PowInt(float base, int exponent) {
    float power = 1;
    for (int rest = std::abs(exponent); rest != 0; rest /= 2, base *= base) {
        if (rest % 2 != 0)
            power *= base;
    }
    return exponent < 0 ? 1 / power : power;
}

int UsableSize(int size) {
    return size > kFitMarginPx ? size - kFitMarginPx : kFitMarginPx;
}

void SetFitScale(float scale) {
    g_ViewScale = scale > 0 ? std::clamp(scale, kMinFitScale, kMaxFitScale) : kInitialViewScale;
    ShowViewScale(g_ViewScale);
    UpdateViewTransform();
}

rect_t BoundsOf(const selection_item_t& item) {
    if (item.image)
        return item.image->removed ? rect_t() : item.image->bounds;
    if (item.height_map)
        return item.height_map->removed ? rect_t() : item.height_map->bounds;
    if (!item.object || item.object->IsDeleted())
        return {};
    const rgn_t& object = *item.object;
    const auto index = static_cast<size_t>(item.index);
    if (object.kind != kPoint)
        return index < object.elements.size() ? object.elements[index].bbox : object.bbox;
    if (index >= object.origins.size())
        return object.bbox;
    const point_t point = object.origins[index].point;
    return {point.x, point.y, point.x, point.y};
}

rect_t SelectionBounds() {
    const std::lock_guard lock(g_MapLock);
    rect_t bounds;
    for (const selection_item_t& item : g_Selection)
        bounds.ExtendByRect(BoundsOf(item));
    return bounds;
}

// Keeps the map point that lies so many pixels from the view's left and bottom edges in its place.
void SetViewScaleAbout(float scale, float x, float from_bottom, bool redraw) {
    scale = RoundViewScale(scale > kMinViewScale ? std::min(scale, kMaxViewScale) : kMinViewScale);
    if (scale == g_ViewScale)
        return;
    ShowViewScale(scale);
    g_ViewOffset.x += x / g_PixelsPerDegree.x - x / PixelsPerDegreeX(scale);
    g_ViewOffset.y += from_bottom / g_PixelsPerDegree.y - from_bottom / PixelsPerDegreeY(scale);
    g_ViewScale = scale;
    UpdateViewTransform();
    if (redraw)
        RedrawMap();
    FireOnScaleChange();
}

}  // namespace

void SetViewScaleAt(float scale, int x, int y, bool redraw) {
    SetViewScaleAbout(scale, static_cast<float>(x), static_cast<float>(g_ViewSize.height - y), redraw);
}

void SetViewScale(float scale, bool redraw) {
    // The centre of CenterViewOn and of the whole-map fit, between two pixels when a side is odd: a view centred on a
    // place stays on it.
    SetViewScaleAbout(scale, g_ViewSize.width * 0.5f, g_ViewSize.height * 0.5f, redraw);
}

float RoundViewScale(float scale) {
    const bool in_feet = g_DistanceUnit != distance_unit_t::kMetric && scale < kFeetBelowScale;
    const double bar = in_feet ? ScaleBarLengthPx() * kFeetPerMetre : kMetricScaleBarPx;
    const double magnitude = std::log10(scale * bar);
    const int exponent = FloorDoubleToInt(magnitude);
    const int two_digits = RoundToInt(std::pow(10, magnitude - exponent) * 10);
    return static_cast<float>(PowInt(10, exponent) * (two_digits * 0.1) / bar);
}

float ScaleToFitRect(const rect_t& rect) {
    const double across = rect.Width() * kMetresPerEquatorDegree / UsableSize(g_ViewSize.width) * ViewXScale(g_Map);
    const double upward = rect.Height() * kMetresPerEquatorDegree / UsableSize(g_ViewSize.height);
    return static_cast<float>(std::min<double>(std::max(across, upward), kMaxFitScale));
}

float ScaleToFitMap() {
    const std::lock_guard lock(g_MapLock);
    return ScaleToFitRect(g_Map.bbox);
}

void ZoomToWholeMap() {
    SetFitScale(ScaleToFitMap());
    {
        const std::lock_guard lock(g_MapLock);
        g_ViewOffset = {g_Map.bbox.Width() * 0.5f - g_ViewSize.width / (g_PixelsPerDegree.x * 2),
                        g_Map.bbox.Height() * 0.5f - g_ViewSize.height / (g_PixelsPerDegree.y * 2)};
    }
    UpdateViewTransform();
    RedrawMap();
}

void ZoomToRect(const rect_t& rect) {
    SetViewScale(ScaleToFitRect(rect), false);
    CenterViewOn(rect.Center());
    RedrawMap();
}

void ZoomToSelection() {
    const rect_t bounds = SelectionBounds();
    if (bounds.Width() == 0 || bounds.Height() == 0)
        return;
    SetFitScale(ScaleToFitRect(bounds));
    CenterViewOn(bounds.Center());
    UpdateViewTransform();
    RedrawMap();
}

void FitSelectionToView() {
    const rect_t bounds = SelectionBounds();
    if (bounds.IsEmpty())
        return;
    SetViewScale(ScaleToFitRect(bounds), false);
    CenterViewOn(bounds.Center());
    RedrawMap();
}

void SelectAndShowObject(rgn_t& object) {
    {
        const std::lock_guard lock(g_MapLock);
        g_Selection.clear();
        if (!object.IsDeleted())
            g_Selection.push_back({.object = &object});
    }
    UpdateCommandUI();
    if (const rect_t bounds = SelectionBounds(); !bounds.IsEmpty()) {
        const auto margin = [](float size) { return size < 2 * kObjectMargin ? kObjectMargin : 0; };
        ZoomToRect(bounds.Inflated(margin(bounds.Width()), margin(bounds.Height())));
    } else {
        RedrawMap();
    }
}
