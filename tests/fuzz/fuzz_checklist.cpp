// The check-list reader on any text. What it reads is written and read again to
// the same item states.
#include "model/checklist.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CheckListState state = ParseCheckList(text);
    const std::string written = CheckListText(state);
    if (ParseCheckList(written) != state || CheckListText(ParseCheckList(written)) != written)
        std::abort();
    return 0;
}
