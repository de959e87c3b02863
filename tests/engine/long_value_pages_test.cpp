// Long values of different tables written in one session go to pages of
// their own table: a file the checker finds sound stays sound.

#include <gtest/gtest.h>

#include <string>

#include "store/jet/checker.h"
#include "store/jet/database.h"
#include "tests/support/test_support.h"

namespace {

namespace ts = testing_support;

std::string text_of(std::size_t n) {
  std::string s(n, 'x');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 5) % 26);
  return s;
}

class LongValuesOfTwoTables : public ::testing::TestWithParam<const char*> {};

TEST_P(LongValuesOfTwoTables, NeverShareAPage) {
  ts::TempDir dir;
  auto file = ts::copy_corpus(GetParam(), dir.path());
  {
    auto db = jet::OpenDatabase(file.string());
    jet::TableDef def = db->CreateTableDef("Category");
    def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText, 50));
    def.Fields().Append(def.CreateField("Notes", jet::ColumnType::kMemo));
    db->TableDefs().Append(def);
    auto projects = db->OpenRecordset("MSP_PROJECTS");
    auto category = db->OpenRecordset("Category");
    // Small values, so that both would fit on one long-value page.
    for (int i = 0; i < 2; ++i) {
      projects->AddNew();
      projects->Fields(2).SetValue(text_of(700));
      projects->Update();
      category->AddNew();
      category->Fields(0).SetValue("Soups");
      category->Fields(1).SetValue(text_of(600));
      category->Update();
    }
  }
  auto report = jet::check_database(file.string());
  for (const auto& p : report.problems) ADD_FAILURE() << p;
}

INSTANTIATE_TEST_SUITE_P(Corpus, LongValuesOfTwoTables,
                         ::testing::Values("test2V1997.mdb", "test2V2003.mdb"),
                         [](const auto& info) {
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
