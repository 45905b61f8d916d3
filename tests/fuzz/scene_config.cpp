// The scene data reader: any main_scene.json gives a whole configuration, every bad value
// reported and its default kept.

#include "app/scene/MainSceneConfig.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json doc = nlohmann::json::parse(mi::fuzz::Bytes(data, size), nullptr, false);
    if (doc.is_discarded()) return 0;
    (void)mi::ReadMainSceneConfig(doc, "main_scene.json");
    mi::Log::ClearErrors();
    return 0;
}
