/*
 * Runs one table of texts through the seed parser, which gives a number when the whole text stands
 * for a whole number in the range of int, and nothing otherwise. The rows come in pairs around
 * each rule, one just inside it and one just outside.
 */
#include "menus/newgame/SeedParser.h"

#include <gtest/gtest.h>

namespace Tremvoll::Kestrune::UI::Main {
namespace {

TEST(SeedParser, ReadsEveryNumberStyleAndRefusesFractionsAndOverflow) {
    struct Case {
        const char* text;
        // An empty optional means refused, which keeps a refusal apart from the valid seed 0.
        std::optional<int> seed;
        const char* about;
    };
    // The exponent is applied before the check for a fraction: 1.5E1 is 15 and passes, while 1e-1
    // is 0.1 and fails. The smallest seed is written as a subtraction because 2147483648 does not
    // fit an int literal.
    const Case cases[] = {
        {"42", 42, "plain digits"},
        {"  42\t", 42, "white space around"},
        {"1,000", 1000, "thousands separator"},
        {"1,234,567", 1234567, "several separators"},
        {",5", std::nullopt, "a separator needs a digit before it"},
        {"12.0", 12, "a point followed only by zeros"},
        {"12.", 12, "a point with nothing after it"},
        {"12.5", std::nullopt, "a fraction"},
        {"(5)", -5, "parentheses make it negative"},
        {"(5", std::nullopt, "an unclosed parenthesis"},
        {"-(5)", std::nullopt, "a sign and parentheses together"},
        {"5-", -5, "a trailing sign"},
        {"+7", 7, "a leading plus"},
        {"-5-", std::nullopt, "a sign on both sides"},
        {"1e3", 1000, "an exponent"},
        {"1.5E1", 15, "an exponent that moves the point past the fraction"},
        {"100e-2", 1, "a negative exponent leaving a whole number"},
        {"1e-1", std::nullopt, "a negative exponent leaving a fraction"},
        {"1e", std::nullopt, "an exponent without digits"},
        {"\u00A4100", 100, "the currency sign before"},
        {"100 \u00A4", 100, "the currency sign after"},
        {"2147483647", 2147483647, "the largest seed"},
        {"-2147483648", -2147483647 - 1, "the smallest seed"},
        {"2147483648", std::nullopt, "one beyond the largest"},
        {"1e10", std::nullopt, "an exponent beyond the range"},
        {"1e99999999", std::nullopt, "a huge exponent"},
        {"0e99999999", 0, "zero with any exponent"},
        {"", std::nullopt, "an empty field"},
        {"   ", std::nullopt, "only white space"},
        {"abc", std::nullopt, "letters"},
        {"12abc", std::nullopt, "letters after digits"},
        {"1 000", std::nullopt, "white space inside"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSeed(c.text), c.seed) << c.about << ": \"" << c.text << '"';
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Main
