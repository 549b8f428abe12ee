// The fonts, pens and brushes that all drawing code borrows. They live from start-up to shut-down.
#pragma once

#include <windows.h>

inline HFONT g_SmallFont, g_FixedFont;

inline HPEN g_NullPen, g_BlackPen, g_GreyPen, g_RedPen, g_WideWhitePen, g_GridPen, g_CyanPen, g_GuideLinePen;

inline HBRUSH g_NullBrush, g_BlackBrush, g_WhiteBrush, g_GreyBrush, g_DarkGreyBrush, g_SilverBrush;
inline HBRUSH g_RedBrush, g_LimeBrush, g_YellowBrush, g_BlueBrush, g_MagentaBrush, g_PinkBrush;
inline HBRUSH g_CrossHatchBrush, g_WhiteCrossHatchBrush;
inline HBRUSH g_ProgressBrush;

void CreateSharedGdiObjects();
void DeleteSharedGdiObjects();

// Describes a font in the quality that the user's option and the system allow.
LOGFONTA DescribeFont(const char* face, int height);
