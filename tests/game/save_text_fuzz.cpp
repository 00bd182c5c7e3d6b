// libFuzzer entry: any bytes as the save text inside a sound export code, which is what a
// downloaded or pasted code hands to the JSON reader and the save loader.
#include "export_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tevra::testing::FuzzGame fg;
    tevra::testing::fuzz_import_save_text(*fg.game, data, size);
    return 0;
}
