/*
 * Feeds one table of texts to the name, search term, e-mail and password checks and compares each
 * verdict with the expected one. The rows sit at the limits: 3 and 30 units for names, 3 for
 * search terms, 6 for passwords.
 */
#include <gtest/gtest.h>
#include <string>
#include "online/Validator.h"

namespace Tremvoll::Kestrune::Online {
namespace {

TEST(Validator, ChecksCountSixteenBitUnitsAndRefuseBlankText) {
    struct Case {
        // The checks share this signature, so a row picks its check by function pointer.
        bool (*check)(std::string_view);
        std::string text;
        bool valid;
    };
    // A four-byte UTF-8 character lies beyond U+FFFF and takes two UTF-16 units, so "a" plus the
    // emoji counts 3 and passes as a name, although it is two characters.
    const Case cases[] = {
        {Validator::ValidateName, "ab", false},
        {Validator::ValidateName, "abc", true},
        {Validator::ValidateName, std::string(30, 'x'), true},
        {Validator::ValidateName, std::string(31, 'x'), false},
        {Validator::ValidateName, "    ", false},                     // blanks only
        {Validator::ValidateName, "\xE3\x80\x80\xE3\x80\x80\xE3\x80\x80", false},  // ideographic spaces only
        {Validator::ValidateName, "\xC2\xA0\xC2\xA0\xC2\xA0", false},              // no-break spaces only
        {Validator::ValidateName, "\xE3\x80\x80\xE5\xBC\xA0\xE3\x80\x80", true},  // a name between them
        {Validator::ValidateName, "\xC3\xA4\xC3\xB6\xC3\xBC", true},  // three letters, six bytes
        {Validator::ValidateName, "a\xF0\x9F\x98\x80", true},  // one letter and a surrogate pair: 3 units
        {Validator::ValidateName, "ab\xFF", false},            // no UTF-8
        {Validator::ValidateName, "ab\xC3", false},            // cut inside a character
        {Validator::ValidateSearchTerm, "ab", false},
        {Validator::ValidateSearchTerm, "abc", true},
        {Validator::ValidateEmail, "a@", true},
        {Validator::ValidateEmail, "a.example", false},
        {Validator::ValidateEmail, "", false},
        {Validator::ValidatePassword, "12345", false},
        {Validator::ValidatePassword, "123456", true},
        {Validator::ValidatePassword, "      ", false},
    };
    // Rows have no label, so a failure prints the text itself.
    for (const Case& c : cases) EXPECT_EQ(c.check(c.text), c.valid) << '"' << c.text << '"';
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Online
