// Control pairs in a text file (.trd): a header, then a line for each pair with its flag and, when it is set, the
// longitude and latitude of its source and of its target.
#pragma once

#include <string>
#include <string_view>

#include "editing/transform/control_pairs.h"

// For the file dialogs.
constexpr char kTransformationExtension[] = "trd";
constexpr std::string_view kTransformationFilter = [] {
    using namespace std::string_view_literals;
    return "Transformation data (*.trd)\0*.trd\0"sv;
}();

// When these answer false the user has been told why, and nothing has changed.
bool SaveTransformationData(const std::string& path, const control_pairs_t& pairs);
bool LoadTransformationData(const std::string& path, control_pairs_t& pairs);
