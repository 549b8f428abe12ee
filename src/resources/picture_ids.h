// The pictures that code refers to, other than the point symbols. They are drawn in pictures/*.txt under these names;
// the first word of a name decides the type of the resource.
#pragma once

// For LoadCursor.
enum cursor_id_t : int {
    kCursorHand = 162,
    kCursorOverSegment = 165,
    kCursorZoom = 400,
    kCursorGrab = 401,
    kCursorDragPair = 411,
    kCursorPair1 = 412,
    kCursorPair2 = 413,
    kCursorPair3 = 414,
    kCursorDragVertex = 415,
    kCursorOverVertex = 416,
    kCursorZoomOut = 418,
    kCursorZoomIn = 419,
    kCursorZoomRect = 420,
    kCursorNodes = 422,
    kCursorCreatePolyline = 424,
    kCursorCreatePolygon = 425,
    kCursorCreatePoint = 426,
    kCursorTrim = 501,
    kCursorPair6 = 527,
    kCursorPair5 = 528,
    kCursorPair4 = 529,
    kCursorLink = 572,
};

// For LoadIcon and LoadImage. The shell counts icons in the order of their ids, and the file associations name the
// first six by that index: no other icon may get a lower id. The application's icon also stands for vector maps.
enum icon_id_t : int {
    kIconApplication = 100,
    kIconGpsDataFile = 101,
    kIconMapIndexFile = 102,
    kIconRasterMapFile = 103,
    kIconNavigatorMapFile = 104,
    kIconHeightMapFile = 105,
    kIconLabelCodes = 517,
    kIconClear = 518,
    kIconSave = 532,
    kIconOpen = 533,
    kIconHatchedFill = 567,
    kIconHollowFill = 568,
    kIconOpenLink = 592,
};

// For LoadBitmap: strips of 16 x 16 button images. The background is light grey, RGB(192, 192, 192), which a toolbar
// that loads the resource itself replaces with the button face; for an image list it is the mask colour.
enum strip_id_t : int {
    kStripMainToolbar = 100,  // 30 images
    kStripSnapToolbar = 587,  // 11 images
};

// For LoadBitmap and CreatePatternBrush. The fills are 16 x 16 colour bitmaps, on white where a style tints them. The
// two selection patterns are 8 x 8 and monochrome: white dots on black, so that XOR changes only the dots.
enum pattern_id_t : int {
    kPatternTundra = 200,
    kPatternScrub = 201,
    kPatternOrchard = 202,
    kPatternCemetery = 203,
    kPatternSelectionOther = 210,
    kPatternVineyard = 623,
    kPatternAlgae = 624,
    kPatternBurntForest = 625,
    kPatternSparseForest = 626,
    kPatternStumpedForest = 627,
    kPatternMeadow = 628,
    kPatternReed = 629,
    kPatternRiceField = 630,
    kPatternSand = 631,
    kPatternStonyLand = 632,
    kPatternSwamp = 634,
    kPatternWindfall = 641,
    kPatternBamboo = 642,
    kPatternElfinWood = 643,
    kPatternLichens = 644,
    kPatternMangroves = 645,
    kPatternMosses = 646,
    kPatternSaxaul = 647,
    kPatternThornbush = 648,
    kPatternHighGrass = 649,
    kPatternPalmForest = 650,
    kPatternSelectionFirst = 651,
};

// For ShowPictureResource: the GIF images at the left of wizard pages, 120 x 240 pixels. They are stretched to their
// control, which should be about twice as high as wide (80 x 148 dialog units).
enum banner_id_t : int {
    kBannerWizard = 575,
    kBannerContours = 608,
};
