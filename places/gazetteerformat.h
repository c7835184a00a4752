#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The packed gazetteer, places/data/gazetteer.bin: written by tools/gen_gazetteer,
// read by Gazetteer. Every number is little-endian.
//
//   header    "GZT1", then the offsets of the six sections below (u32 each, from the
//             start of the file)
//   fold      u32 n; n entries of 8 bytes sorted by code point: u32 code point, u8
//             length, then up to 3 bytes of UTF-8 that the character folds to (lower
//             case, accents off: "Ü" is "u", "ß" is "ss")
//   countries u32 n; per country its ISO 3166-1 code (2 letters), u8 count of names,
//             then the names (u8 length, UTF-8), the one shown first
//   states    u32 n; per US state or territory its code (2 letters), the country it
//             is in GeoNames (US, or a territory's own code), u8 length, its name
//   divisions u32 n; n entries of 10 bytes: the country (2 letters) and the GeoNames
//             first-level division code (8 bytes, NUL-padded)
//   places    u32 count, u32 number of blocks; per block the offsets (from the start of
//             the section) of its first key (u8 length, the folded name) and of its
//             records. Places are sorted by folded name, the most populous first; a
//             block holds kBlockPlaces of them, each record: u8 bytes shared with the
//             previous name of the block, u8 length of the rest, the rest of the name
//             (UTF-8, as GeoNames writes it), u16 division, varint population, i24
//             latitude, i24 longitude
//   zips      u32 n; n entries of 9 bytes sorted by ZIP code: u24 code, i24 latitude,
//             i24 longitude
//
// Positions are in units of kPositionScale of a degree, north and east positive.

inline constexpr std::string_view kGazetteerMagic = "GZT1";
inline constexpr std::size_t kGazetteerSections = 6;
inline constexpr std::size_t kFoldEntryBytes = 8;
inline constexpr std::size_t kFoldTextBytes = 3;
inline constexpr std::size_t kDivisionEntryBytes = 10;
inline constexpr std::size_t kDivisionCodeBytes = 8;
inline constexpr std::size_t kZipEntryBytes = 9;
inline constexpr std::size_t kBlockPlaces = 64;
inline constexpr double kPositionScale = 10000.0;

enum GazetteerSection : std::size_t {
    kFoldSection,
    kCountrySection,
    kStateSection,
    kDivisionSection,
    kPlaceSection,
    kZipSection
};
