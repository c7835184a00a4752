#include "cli/datapagelinks.h"

#include "cli/heldarchive.h"
#include "cli/nhcsource.h"
#include "io/textfields.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The values of the page's href attributes, in page order.
std::vector<std::string> Hrefs(const std::string& page) {
    std::vector<std::string> hrefs;
    const std::string lower = LowerCase(page);
    for (std::size_t at = lower.find("href"); at != std::string::npos;
         at = lower.find("href", at + 4)) {
        std::size_t i = at + 4;
        while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i])))
            ++i;
        if (i >= page.size() || page[i] != '=')
            continue;
        ++i;
        while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i])))
            ++i;
        if (i >= page.size() || (page[i] != '"' && page[i] != '\''))
            continue;
        const std::size_t end = page.find(page[i], i + 1);
        if (end == std::string::npos)
            break;
        hrefs.push_back(page.substr(i + 1, end - i - 1));
    }
    return hrefs;
}

} // namespace

std::vector<Hurdat2Link> NewestLinks(const std::string& page) {
    std::vector<Hurdat2Link> newest(std::size(kHeldArchives));
    for (const std::string& href : Hrefs(page)) {
        const std::string name = LowerCase(href.substr(href.rfind('/') + 1));
        std::string_view rest = name;
        if (!rest.starts_with("hurdat2-") || !rest.ends_with(".txt"))
            continue;
        rest.remove_prefix(8);
        rest.remove_suffix(4);
        const bool pacific = rest.starts_with("nepac-");
        if (pacific)
            rest.remove_prefix(6);
        if (rest.size() != 16 || rest[4] != '-' || rest[9] != '-' ||
            !AllDigits(rest.substr(0, 4)) || !AllDigits(rest.substr(5, 4)) ||
            !AllDigits(rest.substr(10, 6)))
            continue;
        std::string path;
        if (href.starts_with("http")) {
            if (!NhcPath(href, &path))
                continue;
        } else if (href.starts_with("/")) {
            path = href.substr(1);
        } else {
            path = "data/" + href;
        }
        Hurdat2Link l;
        l.path = path;
        l.lastYear = std::stoi(std::string(rest.substr(5, 4)));
        const std::string mmddyy(rest.substr(10, 6));
        l.released = mmddyy.substr(4, 2) + mmddyy.substr(0, 4);
        Hurdat2Link& best = newest[pacific ? 1 : 0];
        if (best.path.empty() || l.lastYear > best.lastYear ||
            (l.lastYear == best.lastYear && l.released > best.released))
            best = l;
    }
    return newest;
}
