#pragma once

#include <gtest/gtest.h>
#include <string_view>

// Whether bytes are one well-formed XML document, read to its end by an XML
// parser; the failure names the parser's message and where it stopped.
::testing::AssertionResult IsWellFormedXml(std::string_view bytes);
