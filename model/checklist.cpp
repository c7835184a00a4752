#include "model/checklist.h"

#include "io/atomicfile.h"
#include "io/inputfile.h"
#include "model/textconv.h"

// File order: roughly alphabetical, not the order of the boxes in the dialog.
const std::array<const char*, kCheckListItems> checkListItems = {
    "Baby Food",
    "Baby Formula",
    "Batteries for radios, flashlights, etc.",
    "Books, magazines & games",
    "Bottled water",
    "Canned fruits & vegetables",
    "Canned meats & fish",
    "Can opener",
    "Canned, powered or shelf milk",
    "Canned puddings",
    "Canned soups",
    "Candles",
    "Cereal, cookies, & snacks",
    "Coffee and tea",
    "Condiments",
    "Disposable diapers",
    "Disposable plates, glasses & utensils",
    "Disposable washcloths",
    "Dried fruit",
    "First aid supplies",
    "Flashlights",
    "Fuel & fuel can",
    "Ice chest & ice",
    "Lamp oil",
    "Lanterns",
    "Masking Tape",
    "Matches",
    "Non-electric clock",
    "Peanut butter and jelly",
    "Plastic drop cloth",
    "Portable radio",
    "Powered or packaged drinks",
    "Prescription medicines",
    "Sterno",
    "Toiletries",
};

CheckListState ParseCheckList(std::string_view text) {
    CheckListState state{};
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t i = 0; i < state.size() && i < lines.size(); ++i)
        state[i] = static_cast<std::int16_t>(ToInt(lines[i]));
    return state;
}

int LoadCheckList(const std::string& path, CheckListState& state, InputKind kind,
                  std::string* error, FileStamp* stamp) {
    state.fill(0);
    std::string text;
    if (ReadInputFile(path, kind, text, error, kMaxCheckListBytes, stamp) != 0)
        return -1;
    state = ParseCheckList(text);
    return 0;
}

int LoadCheckList(CheckListState& state) {
    return LoadCheckList(kCheckListFileName, state, InputKind::regularFile);
}

std::string CheckListText(const CheckListState& state) {
    std::string text;
    for (std::int16_t value : state)
        text += std::to_string(value) + "\r\n";
    return text;
}

int SaveCheckList(const std::string& path, const CheckListState& state, std::string* error,
                  OutputKind kind) {
    return WriteFileAtomically(path, CheckListText(state), error, kind);
}

int SaveCheckList(const CheckListState& state) {
    return SaveCheckList(kCheckListFileName, state, nullptr, OutputKind::regularFile);
}
