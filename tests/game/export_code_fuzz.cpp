// libFuzzer entry: any bytes pasted as an export code.
#include "export_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tevra::testing::FuzzGame fg;
    tevra::testing::fuzz_import_code(*fg.game, data, size);
    return 0;
}
