// What the GPS readers ask of Windows: MapSource's registry, and an XML parser. The parser here knows only what our
// samples and our own writer use; the real one is tested under Wine.
#include "core/log.h"
#include "core/text_scan.h"
#include "formats/gpsdata/gpx/xml_document.h"
#include "formats/gpsdata/mapsource/mps.h"
#include "platform/code_pages.h"
#include "support/test_host.h"

namespace {

constexpr int kMaxDepth = 50;

class CPlainElement final : public IXmlElement {
public:
    // Reads the content, and the closing tag if there is one.
    CPlainElement(std::string_view tag, std::string_view& rest, int depth) : tag_(tag) {
        while (!tag.ends_with('/') && !rest.empty() && depth < kMaxDepth) {
            text_ += NextField(rest, '<');
            if (SkipKeyword(rest, "![CDATA[")) {
                const size_t end = std::min(rest.find("]]>"), rest.size());
                text_ += rest.substr(0, end);
                rest.remove_prefix(std::min(end + 3, rest.size()));
            } else if (const std::string_view inner = NextField(rest, '>'); inner.starts_with('/')) {
                break;
            } else if (!inner.starts_with('?') && !inner.starts_with('!')) {
                children_.emplace_back(inner, rest, depth + 1);
            }
        }
    }

    std::string Name() const override { return std::string(tag_.substr(0, tag_.find_first_of(" \r\n/"))); }
    std::string Text() const override {
        std::string text = text_;
        if (const size_t at = text.find("&amp;"); at != text.npos)
            text.erase(at + 1, 4);
        return Recode(text, kUtf8CodePage, kAnsiCodePage);
    }
    std::string Attribute(const char* name) const override {
        std::string_view rest = tag_.substr(std::min(tag_.find(Format(" %s=\"", name)), tag_.size()));
        NextField(rest, '"');
        return std::string(NextField(rest, '"'));
    }
    void ForEachChild(const visit_t& visit) const override {
        for (const CPlainElement& child : children_)
            visit(child);
    }

private:
    std::string_view tag_;
    std::string text_;
    std::vector<CPlainElement> children_;
};

}  // namespace

bool VisitGpxRoots(std::string_view data, const IXmlElement::visit_t& visit) {
    CPlainElement("", data, 0).ForEachChild([&](const IXmlElement& root) {
        if (root.Name() == "gpx")
            visit(root);
    });
    return true;
}

std::optional<std::string> FindMapProductImage(int number, const std::string&) {
    const auto found = g_TestHost.map_products.find(number);
    return found == g_TestHost.map_products.end() ? std::nullopt : std::optional(found->second);
}
