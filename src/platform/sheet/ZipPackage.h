#pragma once
// A zipped workbook (.xlsx, .ods) as the reader sees it: parts read by name, and XML parts
// parsed with every element and attribute renamed to one fixed prefix per namespace. Writers
// pick their own prefixes ("x:c" for "c", "ns1:table-cell"), so the readers match on the
// namespace, never on the prefix a writer chose.

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mi::sheet {

// The fixed prefixes. An element in a namespace not listed here gets "other:".
namespace ns {
inline constexpr std::string_view kSpreadsheet = "x";      // SpreadsheetML, transitional and strict
inline constexpr std::string_view kRelationship = "r";     // officeDocument relationships (r:id)
inline constexpr std::string_view kPackage = "package";    // the .rels parts
inline constexpr std::string_view kOffice = "office";      // OpenDocument
inline constexpr std::string_view kTable = "table";
inline constexpr std::string_view kText = "text";
}  // namespace ns

class ZipPackage {
public:
    // Opens the zip archive in `bytes`; null, with `error` set, when it is not one.
    static std::unique_ptr<ZipPackage> Open(std::string bytes, std::string& error);
    ~ZipPackage();

    // The archive as it was given.
    std::string_view Bytes() const;

    // The part named `name` (no leading "/"), or nothing when the archive lacks it or it
    // cannot be inflated.
    std::optional<std::string> Read(std::string_view name) const;
    // The part parsed as XML with the prefixes fixed as above. False, with `error` naming
    // the part, when it is missing or not well-formed.
    bool ReadXml(std::string_view name, pugi::xml_document& doc, std::string& error) const;

private:
    struct Impl;
    explicit ZipPackage(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Whether `node` is the element `prefix:local` (prefix as fixed above).
bool Is(const pugi::xml_node& node, std::string_view prefix, std::string_view local);
// The first child element `prefix:local`, or an empty node.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view prefix, std::string_view local);
// The attribute `prefix:local` of `node` (prefix "" for one written without a prefix).
pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view prefix, std::string_view local);

}  // namespace mi::sheet
