#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The layer table of HACKING.md: for each top folder, what its files may
// include besides their own folder and the standard library. An entry is a
// folder ("model/"), one header ("platform/archive.h"), a Qt module ("QtGui"),
// "Qt" for every module, a third-party library ("gtest"), or "*" for anything.
struct LayerTable {
    std::map<std::string, std::vector<std::string>, std::less<>> mayInclude;
};

// Reads the folders table of HACKING.md: the rows whose first cell is a folder
// in backquotes; the entries are the backquoted words of the last cell. Empty
// when the text holds no such table.
LayerTable ParseLayerTable(std::string_view markdown);

// The Qt module a header of angle brackets belongs to ("QtWidgets"), or empty
// when it is not a Qt header.
using QtModuleLookup = std::function<std::string(std::string_view header)>;

// One include as the file spells it, with the path it names from the top of
// the tree when it is a quoted include of a file of the tree.
struct IncludeLine {
    std::string file; // the including file, from the top of the tree
    int line = 0;
    std::string header; // as written between the quotes or brackets
    bool angled = false;
};

// Why the include runs against the table, or empty when it is allowed.
std::string CheckInclude(const LayerTable& table, const QtModuleLookup& qtModule,
                         const IncludeLine& include);

// The top folder of a path from the top of the tree ("view" for
// "view/squallview.h"), empty for a file at the top.
std::string TopFolder(std::string_view path);
