// What the imports of foreign vector data have in common: the levels of the map that they fill, and the way in which
// the source's texts become labels.
#pragma once

#include <string>
#include <string_view>

class translit_table_t;
struct map_t;

// Gives the map the document's levels and zooms, or two of its own when the document has none.
void TakeDocumentLevels(map_t& map);

// Starts as the last import left it; the setters remember the choice for the next.
class label_coding_t {
public:
    label_coding_t();

    bool IsOem() const { return oem_; }
    void SetOem(bool oem);
    // Null for no transliteration.
    const translit_table_t* Table() const { return table_; }
    void SetTable(const translit_table_t* table);

    // The two steps from the source's bytes to a label.
    std::string Decode(std::string_view text) const;
    std::string Transliterate(std::string text) const;

private:
    bool oem_;
    const translit_table_t* table_ = nullptr;
};
