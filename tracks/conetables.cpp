#include "tracks/conetables.h"

#include <algorithm>

namespace {

constexpr int X = kConeNone;
constexpr ConeColumn kNoColumn = {X, X, X, X, X, X, X, X};

// Hours:    12  24  36   48   60   72   96  120
// NHC publishes one table a season on its page "Definition of the NHC Track
// Forecast Cone" (aboutcone.shtml): the Atlantic and the eastern Pacific, a
// 60 h circle since 2020 and a central Pacific column since 2023. Each
// source names the copy of the season's table the numbers were read from;
// where two copies quote a season they agree.
constexpr std::array<ConeTable, 16> kTables = {{
    {2008,
     "NHC cone radii of 2008 (errors of 2003-2007), as tabled from NHC's verification pages "
     "in the tropycal library",
     {39, 67, 92, 118, X, 170, 233, 305},
     {36, 66, 92, 115, X, 161, 210, 256},
     kNoColumn},
    {2009,
     "NHC cone radii of 2009 (errors of 2004-2008), as tabled in the tropycal library",
     {36, 62, 89, 111, X, 167, 230, 302},
     {36, 59, 85, 105, X, 148, 187, 230},
     kNoColumn},
    {2010,
     "NHC cone radii of 2010 (errors of 2005-2009), as tabled in the tropycal library; the "
     "Atlantic column agrees with the 2010-2011 changes the Sun-Sentinel quoted from NHC on "
     "22 March 2011",
     {36, 62, 85, 108, X, 161, 220, 285},
     {36, 59, 82, 102, X, 138, 174, 220},
     kNoColumn},
    {2011,
     "NHC, Product changes for the 2011 hurricane season (errors of 2006-2010), Atlantic as "
     "quoted by the Sun-Sentinel (22 March 2011, statute miles) and the blog Eye of the Storm "
     "(1 March 2011); eastern Pacific as tabled in the tropycal library",
     {36, 59, 79, 98, X, 144, 190, 239},
     {33, 59, 79, 98, X, 134, 187, 230},
     kNoColumn},
    {2012,
     "NHC cone radii of 2012 (errors of 2007-2011), as tabled in the tropycal library",
     {36, 56, 75, 95, X, 141, 180, 236},
     {33, 52, 72, 89, X, 121, 170, 216},
     kNoColumn},
    {2013,
     "NHC cone radii of 2013 (errors of 2008-2012), as tabled in the tropycal library",
     {33, 52, 72, 92, X, 128, 177, 229},
     {30, 49, 66, 82, X, 111, 157, 197},
     kNoColumn},
    {2014,
     "NHC cone radii of 2014 (errors of 2009-2013), as tabled in the tropycal library",
     {33, 52, 72, 92, X, 125, 170, 226},
     {30, 46, 62, 79, X, 105, 154, 190},
     kNoColumn},
    {2015,
     "NHC, Definition of the NHC Track Forecast Cone, 2015 (errors of 2010-2014), as copied "
     "by al.com",
     {32, 52, 71, 90, X, 122, 170, 225},
     {26, 42, 54, 69, X, 100, 143, 182},
     kNoColumn},
    {2016,
     "NHC cone radii of 2016 (errors of 2011-2015), as tabled in the tropycal library",
     {30, 49, 66, 84, X, 115, 165, 237},
     {27, 42, 55, 70, X, 100, 137, 172},
     kNoColumn},
    {2017,
     "NHC cone radii of 2017 (errors of 2012-2016), as tabled in the tropycal library",
     {29, 45, 63, 78, X, 107, 159, 211},
     {25, 40, 51, 66, X, 93, 116, 151},
     kNoColumn},
    {2018,
     "NHC cone radii of 2018 (errors of 2013-2017), as tabled in the tropycal library",
     {26, 43, 56, 74, X, 103, 151, 198},
     {25, 39, 50, 66, X, 94, 125, 162},
     kNoColumn},
    {2019,
     "NHC cone radii of 2019 (errors of 2014-2018), as tabled in the tropycal library; the "
     "48 h radius (68 nm) and the unchanged 12, 96 and 120 h ones as the Daily Commercial "
     "reported on 23 May 2019",
     {26, 41, 54, 68, X, 102, 151, 198},
     {25, 38, 48, 62, X, 88, 115, 145},
     kNoColumn},
    {2020,
     "NHC cone radii of 2020 (errors of 2015-2019), the first with a 60 h circle, as tabled "
     "in the tropycal library and, the Atlantic, in MetGet's storm-track map",
     {26, 41, 55, 69, 86, 103, 151, 196},
     {25, 38, 51, 65, 78, 91, 115, 138},
     kNoColumn},
    {2021,
     "NHC cone radii of 2021 (errors of 2016-2020), Atlantic only, as tabled in MetGet's "
     "storm-track map",
     {27, 40, 55, 69, 86, 102, 148, 200},
     kNoColumn,
     kNoColumn},
    {2022,
     "NHC cone radii of 2022 (errors of 2017-2021), Atlantic only, as tabled in MetGet's "
     "storm-track map",
     {26, 39, 52, 67, 84, 100, 142, 200},
     kNoColumn,
     kNoColumn},
    {2023,
     "NHC and CPHC, Definition of the NHC Track Forecast Cone, 2023 (errors of 2018-2022), "
     "as copied by the Hurricane Watch Net",
     {26, 39, 53, 67, 81, 99, 145, 205},
     {25, 38, 51, 63, 78, 86, 110, 137},
     {34, 49, 66, 81, 95, 120, 137, 156}},
}};

} // namespace

std::span<const ConeTable> ConeTables() {
    return kTables;
}

bool HasConeColumn(const ConeColumn& column) {
    return std::any_of(column.begin(), column.end(), [](int nm) { return nm != kConeNone; });
}
