// Scrolling by the bars, the keys and the drag tool. The old picture follows at once; the map is drawn anew only when
// the scrolling ends.
#pragma once

constexpr int kNoScroll = -1;

// The codes are those of WM_HSCROLL and WM_VSCROLL, or kNoScroll; a position counts with SB_THUMBTRACK only.
// SB_ENDSCROLL on either axis applies what has been scrolled.
void OnViewScroll(int horizontal_code, int horizontal_position, int vertical_code, int vertical_position);

// Sets the ranges and the thumbs from the transform.
void UpdateScrollBars();
