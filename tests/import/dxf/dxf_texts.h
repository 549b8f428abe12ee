// Small drawings for tests, written with a bar for each line end.
#pragma once

#include <algorithm>
#include <string>

// Layer A is green and dashed, layer B blue and continuous.
inline const std::string kDxfTables =
    "0|SECTION|2|TABLES|0|TABLE|2|LTYPE|70|3|0|LTYPE|2|ByLayer|0|LTYPE|2|DOT|"
    "0|LTYPE|2|DASH|73|2|40|2.5|49|1.5|49|-1.0|0|ENDTAB|"
    "0|TABLE|2|LAYER|0|LAYER|2|A|62|3|6|DASH|0|LAYER|2|B|62|-5|6|Continuous|0|ENDTAB|0|ENDSEC|";

inline std::string DxfLines(std::string text) {
    std::ranges::replace(text, '|', '\n');
    return text;
}

inline std::string DxfSection(const std::string& name, const std::string& groups) {
    return "0|SECTION|2|" + name + "|" + groups + "0|ENDSEC|";
}

inline std::string DxfBlock(const std::string& name, const std::string& groups) {
    return "0|BLOCK|2|" + name + "|" + groups + "0|ENDBLK|8|A|";
}

inline std::string DxfFile(const std::string& entities, const std::string& blocks = "") {
    return DxfLines(kDxfTables + DxfSection("BLOCKS", blocks) + DxfSection("ENTITIES", entities) + "0|EOF|");
}
