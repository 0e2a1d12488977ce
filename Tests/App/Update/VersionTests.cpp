#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "OstrelTolv/Update/SemanticVersion.h"

namespace {

namespace SemanticVersion = ostrel::SemanticVersion;
using Order = SemanticVersion::Order;

TEST(SemanticVersion, ParseReadsTrimmedDottedIntegersAndDropsTheRest)
{
  const struct {
    const char* text;
    std::vector<std::int64_t> parts;
  } cases[] = {
      {"V2.0", {2, 0}},
      {"v2.0", {2, 0}},
      {"1.2v", {1, 2}},
      {"2.5v.1", {2, 1}},
      {"1.2.3-beta", {1, 2}},
      {"1..2", {1, 2}},
      {" 1.2", {2}},
      {"", {}},
      {"abc", {}},
      {"-1", {-1}},
      {"+7.-", {7}},
      {"+-1.2", {2}},
      {"vvV3Vv", {3}},
      {".1.", {1}},
      {"9223372036854775807", {9223372036854775807}},
      {"9223372036854775808.4", {4}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SemanticVersion::parse(QString::fromUtf8(c.text)), c.parts) << c.text;
}

TEST(SemanticVersion, CompareIsNumericWithMissingPositionsAsZero)
{
  const struct {
    const char* first;
    const char* second;
    Order order;
  } cases[] = {
      {"1.2", "1.2.0", Order::same},
      {"1.10", "1.9", Order::descending},
      {"1.2.3-beta", "1.2", Order::same},
      {"1.2.3", "1.2.3-beta", Order::descending},
      {"", "0", Order::same},
      {"abc", "0", Order::same},
      {"-1", "", Order::ascending},
      {"0.0.0", "0.0.1", Order::ascending},
      {"v2", "1.99.99", Order::descending},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SemanticVersion::compare(QString::fromUtf8(c.first), QString::fromUtf8(c.second)), c.order)
        << c.first << " vs " << c.second;
}

TEST(SemanticVersion, StrictGrammarGuardsEveryNameAndPath)
{
  for (const char* good : {"0", "1.2", "1.2.3", "1.2.3.4", "10.0.999999999", "0.0.0"})
    EXPECT_TRUE(SemanticVersion::isStrict(QString::fromUtf8(good))) << good;
  for (const char* bad :
       {"../../x", "1.2$(touch P)", "1.2/..", "9.0.$(x)", "", "v1.2", "1.2.3.4.5", "01.2", "1..2", "1.2.",
        ".1", "1.2\n", "1.2 ", "1.2.3-beta", "1234567890", "+1", "-1", "1/2", "1.2\\x"})
    EXPECT_FALSE(SemanticVersion::isStrict(QString::fromUtf8(bad))) << bad;
}

} // namespace
