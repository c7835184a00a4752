#include "layertable.h"

#include <algorithm>

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Cells(std::string_view row) {
    std::vector<std::string_view> cells;
    row = Trim(row);
    if (row.empty() || row.front() != '|')
        return cells;
    row.remove_prefix(1);
    while (!row.empty()) {
        const std::size_t bar = row.find('|');
        cells.push_back(Trim(row.substr(0, bar)));
        if (bar == std::string_view::npos)
            break;
        row.remove_prefix(bar + 1);
    }
    if (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

std::vector<std::string> Quoted(std::string_view cell) {
    std::vector<std::string> words;
    for (;;) {
        const std::size_t open = cell.find('`');
        if (open == std::string_view::npos)
            break;
        const std::size_t close = cell.find('`', open + 1);
        if (close == std::string_view::npos)
            break;
        words.emplace_back(cell.substr(open + 1, close - open - 1));
        cell.remove_prefix(close + 1);
    }
    return words;
}

bool Allows(const std::vector<std::string>& entries, std::string_view what) {
    return std::find(entries.begin(), entries.end(), what) != entries.end();
}

} // namespace

LayerTable ParseLayerTable(std::string_view markdown) {
    LayerTable table;
    bool inTable = false;
    while (!markdown.empty()) {
        const std::size_t end = markdown.find('\n');
        const std::string_view line = markdown.substr(0, end);
        markdown.remove_prefix(end == std::string_view::npos ? markdown.size() : end + 1);
        const std::vector<std::string_view> cells = Cells(line);
        if (cells.empty()) {
            if (inTable)
                break;
            continue;
        }
        if (!inTable) {
            inTable = cells.front() == "folder" && cells.back() == "may include";
            continue;
        }
        const std::vector<std::string> names = Quoted(cells.front());
        if (names.size() != 1 || names.front().size() < 2 || names.front().back() != '/')
            continue;
        std::string folder = names.front();
        folder.pop_back();
        table.mayInclude[folder] = Quoted(cells.back());
    }
    return table;
}

std::string TopFolder(std::string_view path) {
    const std::size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string CheckInclude(const LayerTable& table, const QtModuleLookup& qtModule,
                         const IncludeLine& include) {
    const std::string from = TopFolder(include.file);
    const auto row = table.mayInclude.find(from);
    if (row == table.mayInclude.end())
        return "the folder " + from + "/ has no row in the layer table";
    const std::vector<std::string>& entries = row->second;
    if (Allows(entries, "*"))
        return {};
    const std::string& header = include.header;
    if (include.angled) {
        // <QtGui/QPainter> names its module; <QPainter> is looked up.
        const std::string module = header.starts_with("Qt") && header.find('/') != std::string::npos
                                       ? TopFolder(header)
                                       : qtModule(header);
        if (!module.empty()) {
            if (Allows(entries, "Qt") || Allows(entries, module))
                return {};
            return from + "/ may not use " + module;
        }
        const std::string library = TopFolder(header);
        for (const char* thirdParty : {"gtest", "gmock", "benchmark", "curl"}) {
            if (library == thirdParty && !Allows(entries, library))
                return from + "/ may not use " + library;
        }
        // Everything else in angle brackets is the standard or the system's library.
        return {};
    }
    const std::string to = TopFolder(header);
    if (to.empty())
        return "a project include names its folder: \"" + header + "\"";
    if (to == from || Allows(entries, to + "/") || Allows(entries, header))
        return {};
    return from + "/ may not include " + to + "/ (\"" + header + "\")";
}
