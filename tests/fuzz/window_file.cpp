// The window loader: any bytes as a window file (templates and repeats expanded, every node
// built against the shipped style), or as style.json, give a window or a style with every
// mistake logged, never a crash. The first byte picks which.

#include "app/windows/UiOperations.h"
#include "app/windows/UiStyle.h"
#include "app/windows/WindowBuilder.h"
#include "app/windows/WindowFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/Runtime.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const nlohmann::json doc = nlohmann::json::parse(mi::fuzz::Bytes(data + 1, size - 1), nullptr, false);
    if (doc.is_discarded()) return 0;
    static const mi::UiStyle shipped = mi::UiStyle::Load();
    if (data[0] % 2 == 0) {
        (void)mi::UiStyle::FromJson(doc, "style.json");
    } else if (std::optional<nlohmann::json> root = mi::ExpandWindow(doc, "fuzz.json", {{"ranks", 3}})) {
        mi::Runtime rt;
        const mi::UiOperations ops;
        (void)mi::BuildWindowFromNode(rt, *root, "fuzz.json", nullptr, shipped, ops);
    }
    mi::Log::ClearErrors();
    return 0;
}
