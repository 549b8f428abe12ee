// Draws an altitude profile with its axes.
#pragma once

#include "core/types/win/canvas.h"
#include "editing/gps/altitude_profile.h"

void PaintAltitudeProfile(const altitude_profile_t& profile, const canvas_t& canvas, bool focused);
