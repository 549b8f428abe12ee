// Changing the view's scale: by steps, about a pixel, and so that something fits.
#pragma once

#include "core/coordinates.h"

struct rgn_t;

constexpr float kMinViewScale = 0.075f;
constexpr float kMaxViewScale = 75000;
// Four steps double the scale.
constexpr float kZoomStep = 1.1892071f;

// Clamps and rounds the scale, and keeps the map point under the pixel in its place.
void SetViewScaleAt(float scale, int x, int y, bool redraw);
// About the middle of the view.
void SetViewScale(float scale, bool redraw);
// So that the scale bar shows two significant digits.
float RoundViewScale(float scale);

// The scale at which the rectangle fills the view but for a margin; neither clamped nor rounded.
float ScaleToFitRect(const rect_t& rect);
float ScaleToFitMap();

// These fit, centre and redraw.
void ZoomToWholeMap();
void ZoomToRect(const rect_t& rect);
void ZoomToSelection();
// Unlike ZoomToSelection it keeps to the scales of the zoom commands, and so can show a single point.
void FitSelectionToView();
void SelectAndShowObject(rgn_t& object);
