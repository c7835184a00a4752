#pragma once

#include <string>
#include <string_view>

// NHC's web pages of text products (text/MIATCMAT4.shtml) carry the product
// inside a <pre> element. The text of the first one, its character references
// (&amp; &lt; &gt; &quot; &#39;) read; false when the page has no <pre> with
// its closing tag.
bool AdvisoryPageText(std::string_view page, std::string* text);

// The watches and warnings of a Forecast/Advisory: its lines from the first
// that speaks of WATCHES AND WARNINGS up to the present position ("... CENTER
// LOCATED NEAR"), blank lines at either end left out. Empty when it has none.
std::string WatchesAndWarnings(std::string_view product);
