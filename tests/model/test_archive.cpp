#include "platform/archive.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

TEST(Archive, WritesLittleEndianIntegersAndDoubles) {
    CArchive ar;
    ar << std::int32_t{3} << std::int32_t{-2} << 1.0;
    EXPECT_EQ(ar.Buffer(),
              Bytes({3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(Archive, CountedStringUsesOneByteBelow255AndEscapeFormAbove) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    const Case cases[] = {
        {0, Bytes({0})},
        {79, Bytes({79})},
        {254, Bytes({254})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {300, Bytes({0xFF, 0x2C, 0x01})},
    };
    for (const Case& c : cases) {
        CArchive ar;
        ar.WriteString(std::string(c.length, 'x'));
        EXPECT_EQ(ar.Buffer(), c.prefix + std::string(c.length, 'x')) << c.length;
        CArchive in(ar.Buffer());
        EXPECT_EQ(in.ReadString(), std::string(c.length, 'x')) << c.length;
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(Archive, ReadsEscapeFormEvenForShortStrings) {
    const std::string data = Bytes({0xFF, 5, 0}) + "08:45";
    CArchive ar(data);
    EXPECT_EQ(ar.ReadString(), "08:45");
}

TEST(Archive, RoundTripsExtremeValues) {
    CArchive out;
    out << std::int32_t{INT32_MIN} << std::int32_t{INT32_MAX} << -0.0 << 1e308;
    CArchive in(out.Buffer());
    EXPECT_EQ(in.ReadInt32(), INT32_MIN);
    EXPECT_EQ(in.ReadInt32(), INT32_MAX);
    const double negativeZero = in.ReadDouble();
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_EQ(in.ReadDouble(), 1e308);
}

TEST(Archive, ShortDataThrowsEndOfFile) {
    const std::string cases[] = {
        "",                        // no integer at all
        Bytes({1, 2, 3}),          // three bytes of an integer
        Bytes({5}) + "abc",        // string cut short
        Bytes({0xFF, 4}),          // escape without its full length
        Bytes({0xFF, 4, 0}) + "a", // escape form, characters cut
    };
    for (const std::string& data : cases) {
        CArchive ar(data);
        try {
            if (data.size() == 3)
                ar.ReadInt32();
            else if (data.empty())
                ar.ReadDouble();
            else
                ar.ReadString();
            ADD_FAILURE() << "no exception for " << data.size() << " bytes";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), CArchiveException::endOfFile);
            EXPECT_STREQ(e.what(), "Unexpected file format.");
        }
    }
}

TEST(Archive, ModeIsReported) {
    CArchive store;
    CArchive load(std::string_view{});
    EXPECT_TRUE(store.IsStoring());
    EXPECT_FALSE(store.IsLoading());
    EXPECT_TRUE(load.IsLoading());
}

} // namespace
