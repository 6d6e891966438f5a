#include "science/element_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/session_state.h"

namespace tolvar {
namespace {

TEST(ParseElements, SymbolsAndRebuiltText) {
  struct Case {
    std::string text;
    std::vector<std::string> list;
    std::string rebuilt;
  };
  const Case cases[] = {
      {"CA C O", {"CA", "C", "O"}, "CA C O"},
      {"  FE   O  ", {"FE", "O"}, "FE O"},
      {"SI O SI", {"SI", "O", "SI"}, "SI O"},  // duplicates stay in the list, not in the text
      {"C O C O", {"C", "O", "C", "O"}, "C O"},
      {"O C", {"O", "C"}, "O C"},
      // A letter that ends the text is looked for alone, so a C after CA does not show again.
      {"CA C", {"CA", "C"}, "CA"},
      {"C CA", {"C", "CA"}, "C CA"},
      {"", {}, ""},
      {"   ", {}, ""},
  };
  for (const Case& c : cases) {
    SessionState st;
    st.sampleElementList = {"ZZ"};
    std::string text = c.text;
    ParseElements(st.sampleElementList, text);
    EXPECT_EQ(st.sampleElementList, c.list) << "'" << c.text << "'";
    EXPECT_EQ(text, c.rebuilt) << "'" << c.text << "'";
  }
}

TEST(ParseElements, KeepsAtMostTwentySymbols) {
  SessionState st;
  std::string text;
  for (char c = 'A'; c <= 'Y'; ++c) text += std::string(1, c) + " ";  // 25 one-letter symbols
  ParseElements(st.sampleElementList, text);
  ASSERT_EQ(st.sampleElementList.size(), 20u);
  EXPECT_EQ(st.sampleElementList.back(), "T");
  EXPECT_EQ(text.substr(text.size() - 3), "X Y");  // the text keeps them all
}

TEST(ElementListMatches, IsPlainContainment) {
  EXPECT_TRUE(ElementListMatches({"CA"}, "CA C O"));
  EXPECT_TRUE(ElementListMatches({"C"}, "CA O"));
  EXPECT_TRUE(ElementListMatches({"MG", "O"}, "SI O"));
  EXPECT_FALSE(ElementListMatches({"MG", "FE"}, "CA O"));
  EXPECT_FALSE(ElementListMatches({}, "CA O"));
}

}  // namespace
}  // namespace tolvar
