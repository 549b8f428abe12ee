// The three kinds of map objects. The values index tables and are stored in files.
#pragma once

#include <cstdint>

enum rgn_kind_t : uint8_t { kPoint, kPolyline, kPolygon };

constexpr int kKindCount = 3;
constexpr rgn_kind_t kAllKinds[kKindCount] = {kPoint, kPolyline, kPolygon};
