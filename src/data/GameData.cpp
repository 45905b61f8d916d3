#include "data/GameData.h"

#include <charconv>
#include <limits>

#include <pugixml.hpp>

namespace mi {
namespace {

std::string_view Trim(std::string_view text) {
    // A fixed set of four characters, so the result does not depend on the locale.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal integer of T's size with an optional minus sign, surrounding white space
// allowed; nothing else ("12abc", "+3", "1e3", "" are refused).
template <class T>
bool ParseDecimal(std::string_view text, T& out) {
    text = Trim(text);
    if (text.empty()) return false;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Two separate refusals: ec reports no digits or a value too large for T, while end short of
    // the text's end means trailing characters, as in "12abc", where parsing stops after 12.
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// What is wrong around the root, or nothing. The XML declaration is optional (many writers
// leave it out) but, when present, comes first; then exactly one root element and no text.
std::string_view OutsideTheRoot(const pugi::xml_document& doc) {
    int roots = 0;
    for (const pugi::xml_node node : doc.children()) {
        switch (node.type()) {
            case pugi::node_declaration:
                if (node != doc.first_child()) return "an XML declaration after the start of the document";
                break;
            case pugi::node_element:
                if (++roots > 1) return "a second root element";
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata: return "text outside the root element";
            default: break;
        }
    }
    return roots == 0 ? "the document has no root element" : "";
}

// The index counts accepted entries from 0, so skipped nodes do not shift it: a fault in the third
// element is reported as "entry 2".
std::string Where(size_t index) { return "entry " + std::to_string(index); }

}  // namespace

bool GameData::Parse(std::string_view xml, std::vector<ElementInfo>& out, std::string& error) {
    pugi::xml_document doc;
    // Read as a fragment, so that everything outside the root stays in the tree and can be
    // judged here: pugixml on its own would take a second root element or stray text without
    // a word. Comments, processing instructions and white space between elements make no
    // node either way.
    const pugi::xml_parse_result parsed = doc.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration | pugi::parse_fragment,
        pugi::encoding_utf8);
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return false;
    }
    if (const std::string_view fault = OutsideTheRoot(doc); !fault.empty()) {
        error = std::string("not XML: ") + std::string(fault);
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node list = root.first_child();
    if (list.type() != pugi::node_element) {
        error = "the root has no list of elements";
        return false;
    }
    std::vector<ElementInfo> entries;
    for (const pugi::xml_node node : list.children()) {
        if (node.type() != pugi::node_element || std::string_view(node.name()) != "element") continue;
        const std::string at = Where(entries.size());
        ElementInfo info;
        const pugi::xml_attribute idAttr = node.first_attribute();
        if (!idAttr) {
            error = at + " has no id";
            return false;
        }
        if (!ParseDecimal(idAttr.value(), info.id)) {
            error = at + ": id '" + idAttr.value() + "' is not a decimal integer";
            return false;
        }
        const pugi::xml_node score = node.child("reputationScores");
        if (!score) {
            error = at + " (id " + std::to_string(info.id) + ") has no reputationScores";
            return false;
        }
        if (!ParseDecimal(score.child_value(), info.reputationScores)) {
            error = at + " (id " + std::to_string(info.id) + "): reputationScores '" + score.child_value() +
                    "' is not a decimal integer";
            return false;
        }
        const pugi::xml_node description = node.child("description");
        if (!description) {
            error = at + " (id " + std::to_string(info.id) + ") has no description";
            return false;
        }
        info.description = description.text().get();
        entries.push_back(std::move(info));
    }
    out = std::move(entries);
    return true;
}

bool GameData::Load(std::string_view xml, std::string& error) {
    std::vector<ElementInfo> entries;
    if (!Parse(xml, entries, error)) return false;
    elements.insert(elements.end(), entries.begin(), entries.end());
    return true;
}

}  // namespace mi
