// The art settings reader: any art.json gives what could be read, never a crash.

#include "fuzz/FuzzSupport.h"
#include "platform/sdl/ArtConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json doc = nlohmann::json::parse(mi::fuzz::Bytes(data, size), nullptr, false);
    if (doc.is_discarded()) return 0;
    (void)mi::sdl::ArtConfig::FromJson(doc);
    mi::Log::ClearErrors();
    return 0;
}
