// The language codes and the placeholders of translated texts.
#include <gtest/gtest.h>

#include "data/localization/Languages.h"
#include "data/localization/TextFormat.h"

namespace mi {
namespace {

// Pins the language codes and the placeholder formatting as plain functions, with no manager,
// runtime or dictionary. Codes are checked in both directions, member to code and back, and then
// for exact reading. Formatting is checked from the whole pattern down to the conversion of a
// single argument.
TEST(LanguagesTest, EveryMemberHasItsCodeAndTheCodeReadsBackAsTheMember) {
    // The value order is fixed: codes are what is stored, but the flag list and the table
    // follow this order.
    const char* codes[] = {"EN", "RU", "UR", "AR", "ZH", "DE", "DA", "ES", "FI", "FR", "ID", "HE", "HI", "IT",
                           "JA", "KO", "MS", "NL", "FL", "PL", "PT", "RO", "SV", "TH", "TR", "UK", "VI"};
    // An ASSERT, because the loop below indexes codes up to kLanguageCount and would read past the
    // end of a shorter list.
    ASSERT_EQ(std::size(codes), static_cast<size_t>(kLanguageCount));
    for (int i = 0; i < kLanguageCount; ++i) {
        const Languages member = AllLanguages()[static_cast<size_t>(i)];
        EXPECT_EQ(static_cast<int>(member), i);
        EXPECT_EQ(LanguageCode(member), codes[i]);
        EXPECT_EQ(ParseLanguage(codes[i]), member);
    }
}

TEST(LanguagesTest, ACodeIsReadExactly) {
    for (const char* bad : {"ru", "Ru", " RU", "RU ", "", "HU", "ENG", "E"}) {
        EXPECT_FALSE(ParseLanguage(bad).has_value()) << '"' << bad << '"';
    }
    // The count is one past the last member. Such a value gives an empty code, not a read outside
    // the table.
    EXPECT_EQ(LanguageCode(static_cast<Languages>(kLanguageCount)), "");
}

TEST(TextFormatTest, PlaceholdersTakeTheirArgumentsAndAnythingElseStaysAsWritten) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* shown;
    };
    // Braces have no escape form: in "{{0}}" the inner "{0}" becomes 7 and the outer pair stays,
    // giving "{7}". A number is read to its end, so "{10}" takes the eleventh argument and is not
    // "{1}" followed by a 0. A number with no argument stays as written.
    const Case cases[] = {
        {"{0}:{1}", {"05", "09"}, "05:09"},
        {"{1} x{0}", {"3", "Coin"}, "Coin x3"},
        {"{0}{0}", {"ab"}, "abab"},
        {"no numbers", {"1"}, "no numbers"},
        {"{1} missing", {"only"}, "{1} missing"},
        {"{x} {} {0", {"1"}, "{x} {} {0"},
        {"{{0}}", {"7"}, "{7}"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"Привет, {0}!", {"мир"}, "Привет, мир!"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatText(c.pattern, c.args), c.shown) << c.pattern;
}

TEST(TextFormatTest, PlaceholdersAreListedByNumber) {
    EXPECT_EQ(Placeholders("{0}:{1}"), (std::set<int>{0, 1}));
    // The result is a set, so a repeated {1} counts once, while "{x}" and an unclosed brace count
    // as plain text.
    EXPECT_EQ(Placeholders("{1} and {1} {x} {"), (std::set<int>{1}));
    EXPECT_TRUE(Placeholders("plain").empty());
}

TEST(TextFormatTest, ArgumentsOfEveryKindBecomeText) {
    EXPECT_EQ(FormatArg(42), "42");
    EXPECT_EQ(FormatArg(-3L), "-3");
    EXPECT_EQ(FormatArg(1.5), "1.5");
    EXPECT_EQ(FormatArg("text"), "text");
    EXPECT_EQ(FormatArg(std::string("str")), "str");
}

}  // namespace
}  // namespace mi
