// The element table document: what it reads as, and the documents refused whole.

#include <gtest/gtest.h>

#include <filesystem>

#include "data/GameData.h"
#include "platform/engine/Resources.h"
#include "platform/store/StoreTestSupport.h"

namespace mi {
namespace {

// Builds small XML documents, hands them to GameData and checks the entries or the reason for
// refusal. Doc wraps entries in a root and a list element, and Entry makes one entry, so a test
// can break a single part and leave the rest well formed. Parse fills a vector owned by the
// caller, while Load adds to the static GameData::elements, which the tests that call Load clear
// first. A refused document returns false and explains itself in the error string.
std::string Doc(const std::string& entries, const std::string& listName = "elements") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MergeData>\n  <" + listName + ">\n" + entries + "  </" +
           listName + ">\n</MergeData>\n";
}

// The arguments go in as raw XML. The caller escapes special characters itself and passes the
// whole attribute, with name and quotes, as in rank=" -3 ".
std::string Entry(const std::string& idAttr, const std::string& score, const std::string& description) {
    return "    <element " + idAttr + ">\n      <reputationScores>" + score + "</reputationScores>\n      <description>" +
           description + "</description>\n    </element>\n";
}

TEST(GameData, EntriesReadInFileOrderSkippingOtherNodes) {
    // A comment and an element of another name stand between the first two entries. Neither
    // becomes an entry, even though the other element has an id, so three are read and not four.
    const std::string xml = Doc(Entry("id=\"5\"", "12", "Crown") + "    <!-- a note -->\n    <other id=\"9\"/>\n" +
                                Entry("rank=\" -3 \"", "9223372036854775807", "Ünïcode &amp; &lt;escaped&gt;") +
                                "    <element key=\"7\"><reputationScores>0</reputationScores>"
                                "<description/><extra>x</extra></element>\n");
    std::vector<ElementInfo> out;
    std::string error;
    ASSERT_TRUE(GameData::Parse(xml, out, error)) << error;
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].id, 5);
    EXPECT_EQ(out[0].reputationScores, 12);
    EXPECT_EQ(out[0].description, "Crown");
    // Spaces around the number are accepted: " -3 " reads as -3.
    EXPECT_EQ(out[1].id, -3) << "the first attribute is the id whatever its name";
    // The largest signed 64-bit value still fits; the refusal test below uses the next number up.
    EXPECT_EQ(out[1].reputationScores, INT64_MAX);
    EXPECT_EQ(out[1].description, "Ünïcode & <escaped>");
    EXPECT_EQ(out[2].id, 7);
    // An empty description element is valid, while a missing one is refused below. The unknown
    // extra element beside it is ignored.
    EXPECT_EQ(out[2].description, "");
    // The document gives no moneyScores, and the field reads 0.
    EXPECT_EQ(out[2].moneyScores, 0);
}

TEST(GameData, ADocumentThatBreaksTheShapeIsRefusedWhole) {
    const std::string good = Entry("id=\"0\"", "1", "Coin");
    struct Case {
        const char* name;
        std::string xml;
        const char* reason;
    };
    // A reason needs to be only part of the error text. Errors count entries from 0, so a bad id
    // after one good entry is reported as entry 1. The too large id and score are each one past
    // the largest signed 32-bit and 64-bit value.
    const Case cases[] = {
        {"not XML", "garbage<<", "not XML"},
        {"empty", "", "not XML"},
        {"only a declaration", "<?xml version=\"1.0\"?>", "no root element"},
        {"two roots", "<MergeData><elements>" + good + "</elements></MergeData><MergeData/>", "a second root element"},
        {"text beside the root", "<MergeData><elements>" + good + "</elements></MergeData>tail", "text outside"},
        {"text before the root", "head<MergeData><elements>" + good + "</elements></MergeData>", "text outside"},
        {"declaration after the root", "<MergeData><elements>" + good + "</elements></MergeData><?xml version=\"1.0\"?>",
         "declaration after the start"},
        {"unclosed root", "<MergeData><elements>" + good + "</elements>", "not XML"},
        {"no list", "<?xml version=\"1.0\"?><MergeData/>", "no list"},
        {"id not a number", Doc(good + Entry("id=\"x1\"", "1", "A")), "entry 1: id 'x1'"},
        {"id with a fraction", Doc(Entry("id=\"1.5\"", "1", "A")), "is not a decimal integer"},
        {"id too large", Doc(Entry("id=\"2147483648\"", "1", "A")), "is not a decimal integer"},
        {"no id", Doc("<element><reputationScores>1</reputationScores><description/></element>"), "has no id"},
        {"score not a number", Doc(Entry("id=\"0\"", "12abc", "A")), "reputationScores '12abc'"},
        {"score too large", Doc(Entry("id=\"0\"", "9223372036854775808", "A")), "not a decimal integer"},
        {"score missing", Doc("<element id=\"0\"><description>A</description></element>"), "no reputationScores"},
        {"description missing", Doc("<element id=\"0\"><reputationScores>1</reputationScores></element>"),
         "no description"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is static and outlives each test, so entries left by an earlier test would
        // make the emptiness check below fail.
        GameData::elements.clear();
        std::string error;
        EXPECT_FALSE(GameData::Load(c.xml, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Several cases put a good entry ahead of the fault, so a loader that added entries while
        // still reading would be caught here.
        EXPECT_TRUE(GameData::elements.empty()) << "half a table is never taken";
    }
}

// Python's xml.etree writes no XML declaration unless asked (tests/data/fixtures, with the
// script that wrote them); the declaration is optional in XML and the table reads the same.
TEST(GameData, ATableWithoutADeclarationReadsAsWritten) {
    // The fixtures are found from the folder above the resource root, so the test depends on both
    // lying in the same source tree.
    const std::filesystem::path folder = Resources::Root().parent_path() / "tests" / "data" / "fixtures";
    for (const char* name : {"etree-default.xml", "etree-utf8.xml"}) {
        SCOPED_TRACE(name);
        const std::string xml = test::ReadBytes((folder / name).string());
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix check. A fixture that had gained a declaration would no longer test anything
        // here.
        ASSERT_EQ(xml.rfind("<MergeData>", 0), 0u) << "the writer left the declaration out";
        std::vector<ElementInfo> out;
        std::string error;
        ASSERT_TRUE(GameData::Parse(xml, out, error)) << error;
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].id, 0);
        EXPECT_EQ(out[0].reputationScores, 1);
        // Both fixtures are held to the same entries, however each of them stores the non-ASCII
        // text.
        EXPECT_EQ(out[0].description, "Монета");
        EXPECT_EQ(out[1].id, 1);
        EXPECT_EQ(out[1].reputationScores, 3);
        EXPECT_EQ(out[1].description, "Coin & <purse>");
    }
}

TEST(GameData, EachLoadAppends) {
    GameData::elements.clear();
    std::string error;
    const std::string xml = Doc(Entry("id=\"1\"", "2", "A"));
    ASSERT_TRUE(GameData::Load(xml, error));
    ASSERT_TRUE(GameData::Load(xml, error));
    // Load does not look for repeated ids: the same document twice leaves two entries with id 1. A
    // caller that wants a fresh table has to clear it first.
    EXPECT_EQ(GameData::elements.size(), 2u);
    // Leaves the shared table empty for tests that run later in the same process.
    GameData::elements.clear();
}

TEST(GameData, TheBuiltInTableHasEveryRankInOrder) {
    const std::optional<std::string> text = Resources::LoadText("Data");
    ASSERT_TRUE(text);
    std::vector<ElementInfo> out;
    std::string error;
    ASSERT_TRUE(GameData::Parse(*text, out, error)) << error;
    ASSERT_EQ(out.size(), 24u);
    for (size_t i = 0; i < out.size(); ++i) {
        // The id must equal the position, so the ids run from 0 to 23 with no gap, repeat or
        // change of order.
        EXPECT_EQ(out[i].id, static_cast<int>(i));
        EXPECT_GT(out[i].reputationScores, 0);
        EXPECT_FALSE(out[i].description.empty());
    }
}

}  // namespace
}  // namespace mi
