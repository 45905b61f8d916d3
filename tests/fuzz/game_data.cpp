// The element table: any bytes downloaded as Data.xml are a whole table or a refusal that
// says why and leaves what was loaded before untouched. A table that reads comes back the
// same when its entries are written out and read again, so nothing taken is half-read.

#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::string WriteTable(const std::vector<mi::ElementInfo>& entries) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    pugi::xml_node list = doc.append_child("MergeData").append_child("elements");
    for (const mi::ElementInfo& e : entries) {
        pugi::xml_node node = list.append_child("element");
        node.append_attribute("id") = std::to_string(e.id).c_str();
        node.append_child("reputationScores").text() = std::to_string(e.reputationScores).c_str();
        node.append_child("description");
    }
    std::ostringstream out;
    doc.save(out);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml = mi::fuzz::Bytes(data, size);
    const mi::ElementInfo before{7, 7, 7, "loaded before"};
    std::vector<mi::ElementInfo> entries{before};
    std::string error;
    if (!mi::GameData::Parse(xml, entries, error)) {
        mi::fuzz::Require(!error.empty(), "a refused table says why");
        mi::fuzz::Require(entries.size() == 1 && entries[0].description == before.description,
                          "a refused table leaves the entries as they were");
        return 0;
    }
    std::vector<mi::ElementInfo> again;
    std::string againError;
    mi::fuzz::Require(mi::GameData::Parse(WriteTable(entries), again, againError),
                      "a table read writes back readable");
    mi::fuzz::Require(again.size() == entries.size(), "a table read writes back every entry");
    for (size_t i = 0; i < entries.size(); ++i) {
        mi::fuzz::Require(
            again[i].id == entries[i].id && again[i].reputationScores == entries[i].reputationScores,
            "a table read writes back the same ids and scores");
    }

    // Load appends exactly what Parse gives.
    mi::GameData::elements.clear();
    std::string loadError;
    mi::fuzz::Require(mi::GameData::Load(xml, loadError), "what parses loads");
    mi::fuzz::Require(mi::GameData::elements.size() == entries.size(), "a load appends every entry");
    mi::GameData::elements.clear();
    mi::Log::ClearErrors();
    return 0;
}
