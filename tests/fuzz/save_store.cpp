// The save store's loader: any bytes under save.json become a document or a refusal, and a
// document's every value loads as every kind the game asks for, or falls back, never more.
// What is accepted must also write back to the same document.

#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/store/JsonStore.h"
#include "platform/store/StoreJson.h"
#include "save/SavedRecords.h"

namespace mi {
namespace {

template <class T>
void TryLoad(const nlohmann::json& value) {
    try {
        (void)store::FromJson<T>(value);
    } catch (const std::exception&) {
        // The wrong shape: the game's load gives the default then.
    }
}

}  // namespace
}  // namespace mi

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mi;
    nlohmann::json doc;
    std::string why;
    if (!JsonStore::ParseDocument(fuzz::Bytes(data, size), doc, why)) {
        fuzz::Require(!why.empty(), "a refused save says why");
        return 0;
    }
    fuzz::Require(doc.is_object(), "an accepted save is an object");
    for (const auto& [key, value] : doc.items()) {
        TryLoad<bool>(value);
        TryLoad<int32_t>(value);
        TryLoad<float>(value);
        TryLoad<double>(value);
        TryLoad<std::string>(value);
        TryLoad<DateTime>(value);
        TryLoad<std::vector<int32_t>>(value);
        TryLoad<EndlessFloat>(value);
        TryLoad<std::vector<SaveElementProperty>>(value);
        TryLoad<std::vector<SavedProperty>>(value);
    }
    // What the store writes back must read as the same document.
    const std::string written = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    nlohmann::json again;
    fuzz::Require(JsonStore::ParseDocument(written, again, why), "a written save reads back");
    fuzz::Require(again == doc, "a written save reads back unchanged");
    return 0;
}
