// The little that the GPX reader needs of an XML parser. The Windows side has MSXML do it.
#pragma once

#include <functional>
#include <string>

// Texts are in the ANSI code page.
class IXmlElement {
public:
    using visit_t = std::function<void(const IXmlElement&)>;

    virtual std::string Name() const = 0;
    virtual std::string Text() const = 0;
    // Whatever the case of its name; empty when there is none.
    virtual std::string Attribute(const char* name) const = 0;
    virtual void ForEachChild(const visit_t& visit) const = 0;

protected:
    ~IXmlElement() = default;
};

// Visits the <gpx> elements of the file. False, after a warning, when it cannot be parsed.
bool VisitGpxRoots(std::string_view data, const IXmlElement::visit_t& visit);
