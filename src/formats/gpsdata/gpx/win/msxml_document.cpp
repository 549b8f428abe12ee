#include <windows.h>

#include <msxml.h>
#include <shlwapi.h>

#include "core/log.h"
#include "core/text_scan.h"
#include "formats/gpsdata/gpx/xml_document.h"
#include "platform/code_pages.h"
#include "platform/win/handle.h"

namespace {

using bstr_t = unique_handle_t<BSTR, SysFreeString>;

// Frees what the parser has put into it.
struct variant_t : VARIANT {
    variant_t() { VariantInit(this); }
    variant_t(const variant_t&) = delete;
    ~variant_t() { VariantClear(this); }
};

struct com_scope_t {
    com_scope_t() : started(SUCCEEDED(CoInitialize(nullptr))) {}
    ~com_scope_t() {
        if (started)
            CoUninitialize();
    }
    bool started;
};

std::string ToAnsi(BSTR text) {
    return FromUtf16({reinterpret_cast<const char16_t*>(text), SysStringLen(text)});
}

bstr_t ToBstr(std::string_view text) {
    return bstr_t(SysAllocString(reinterpret_cast<const wchar_t*>(ToUtf16(text).c_str())));
}

class CMsXmlElement final : public IXmlElement {
public:
    explicit CMsXmlElement(IXMLDOMNode& node) : node_(node) {}

    std::string Name() const override { return ReadText(&IXMLDOMNode::get_nodeName); }
    std::string Text() const override { return ReadText(&IXMLDOMNode::get_text); }

    std::string Attribute(const char* name) const override {
        com_ptr_t<IXMLDOMElement> element;
        variant_t value;
        if (SUCCEEDED(node_.QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.Receive()))))
            element->getAttribute(ToBstr(name), &value);
        return value.vt == VT_BSTR ? ToAnsi(value.bstrVal) : AttributeInAnyCase(name);
    }

    // From sibling to sibling: an item of a node list is sought from the start each time.
    void ForEachChild(const visit_t& visit) const override {
        com_ptr_t<IXMLDOMNode> child;
        node_.get_firstChild(child.Receive());
        while (child) {
            DOMNodeType type = NODE_INVALID;
            child->get_nodeType(&type);
            if (type == NODE_ELEMENT)
                visit(CMsXmlElement(*child.Get()));
            com_ptr_t<IXMLDOMNode> next;
            child->get_nextSibling(next.Receive());
            child = std::move(next);
        }
    }

private:
    std::string AttributeInAnyCase(const char* name) const {
        com_ptr_t<IXMLDOMNamedNodeMap> attributes;
        node_.get_attributes(attributes.Receive());
        com_ptr_t<IXMLDOMNode> node;
        while (attributes && attributes->nextNode(node.Receive()) == S_OK && node) {
            const CMsXmlElement attribute(*node.Get());
            if (EqualsNoCase(attribute.Name(), name))
                return attribute.Text();
        }
        return "";
    }

    std::string ReadText(decltype(&IXMLDOMNode::get_text) property) const {
        bstr_t text;
        (node_.*property)(text.Receive());
        return ToAnsi(text);
    }

    IXMLDOMNode& node_;
};

bool Parse(IXMLDOMDocument& document, std::string_view data) {
    document.put_async(VARIANT_FALSE);
    // A file must not make the parser fetch anything.
    document.put_resolveExternals(VARIANT_FALSE);
    document.put_validateOnParse(VARIANT_FALSE);
    variant_t source;
    source.vt = VT_UNKNOWN;
    source.punkVal = SHCreateMemStream(reinterpret_cast<const BYTE*>(data.data()), static_cast<UINT>(data.size()));
    VARIANT_BOOL parsed = VARIANT_FALSE;
    return source.punkVal && SUCCEEDED(document.load(source, &parsed)) && parsed;
}

bool Refuse(const char* reason) {
    LogWarning("%s", reason);
    return false;
}

}  // namespace

bool VisitGpxRoots(std::string_view data, const IXmlElement::visit_t& visit) {
    const com_scope_t com;
    com_ptr_t<IXMLDOMDocument> document;
    if (FAILED(CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                reinterpret_cast<void**>(document.Receive()))))
        return Refuse("Microsoft XML is not available at this computer. Please install MS XML.");
    if (!Parse(*document.Get(), data))
        return Refuse("XML loading has failed.");

    com_ptr_t<IXMLDOMNodeList> roots;
    document->getElementsByTagName(ToBstr("gpx"), roots.Receive());
    if (!roots)
        return Refuse("XML file does not contain <GPX> node.");
    com_ptr_t<IXMLDOMNode> root;
    while (roots->nextNode(root.Receive()) == S_OK) {
        com_ptr_t<IXMLDOMNodeList> items;
        if (FAILED(root->get_childNodes(items.Receive())))
            return Refuse("XML file does not contain waypoints/tracks/routes.");
        visit(CMsXmlElement(*root.Get()));
    }
    return true;
}
