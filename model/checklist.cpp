#include "model/checklist.h"

#include "model/atomicfile.h"
#include "model/inputfile.h"
#include "model/textconv.h"

// File order; roughly alphabetical by text, not by id.
const std::array<CheckListItem, kCheckListItems> checkListItems = {{
    {1000, "Baby Food"},
    {1001, "Baby Formula"},
    {1002, "Batteries for radios, flashlights, etc."},
    {1003, "Books, magazines & games"},
    {1004, "Bottled water"},
    {1025, "Canned fruits & vegetables"},
    {1024, "Canned meats & fish"},
    {1005, "Can opener"},
    {1028, "Canned, powered or shelf milk"},
    {1027, "Canned puddings"},
    {1026, "Canned soups"},
    {1006, "Candles"},
    {1031, "Cereal, cookies, & snacks"},
    {1034, "Coffee and tea"},
    {1032, "Condiments"},
    {1007, "Disposable diapers"},
    {1008, "Disposable plates, glasses & utensils"},
    {1009, "Disposable washcloths"},
    {1029, "Dried fruit"},
    {1010, "First aid supplies"},
    {1011, "Flashlights"},
    {1012, "Fuel & fuel can"},
    {1013, "Ice chest & ice"},
    {1014, "Lamp oil"},
    {1015, "Lanterns"},
    {1016, "Masking Tape"},
    {1017, "Matches"},
    {1018, "Non-electric clock"},
    {1033, "Peanut butter and jelly"},
    {1019, "Plastic drop cloth"},
    {1020, "Portable radio"},
    {1030, "Powered or packaged drinks"},
    {1021, "Prescription medicines"},
    {1022, "Sterno"},
    {1023, "Toiletries"},
}};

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
