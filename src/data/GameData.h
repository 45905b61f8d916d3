#pragma once
// The element table: one record per rank, downloaded at start-up as Data.xml or taken from
// the built-in "Data" resource. The document's shape:
//
//   <?xml version="1.0" encoding="utf-8"?>   (may be left out, as many writers do)
//   <root>                         (the one root element; any name)
//     <elements>                   (the root's first child; any name)
//       <element id="0">           (the first attribute is the id, whatever its name)
//         <reputationScores>1</reputationScores>
//         <description>Coin</description>
//       </element>
//       ...                        (other nodes in the list are skipped)
//
// A document that breaks the shape anywhere (not XML, a second root element or text beside
// the root, a declaration anywhere but at the start, a node missing, an id or score that is
// not a decimal integer of its size) is refused whole, with the reason: half a table is
// never taken.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mi {

struct ElementInfo {
    int32_t id = 1;
    int64_t reputationScores = 0;
    int64_t moneyScores = 0;  // the table does not carry it
    std::string description;
};

class GameData {
public:
    // Every record loaded this run; each Load appends.
    static inline std::vector<ElementInfo> elements;

    // Parses `xml` and appends its entries to `elements`. False, with `error` set and
    // nothing appended, when the document breaks the shape.
    static bool Load(std::string_view xml, std::string& error);
    // The same without touching `elements`: the entries of a document, or false.
    static bool Parse(std::string_view xml, std::vector<ElementInfo>& out, std::string& error);
};

}  // namespace mi
