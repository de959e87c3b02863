#include "store/plan/plan_book.h"

#include "store/jet/database.h"
#include "store/tree_read.h"

namespace savorin::plan {

std::shared_ptr<const TreeContent> read_book_tree(const std::string& book_path,
                                                  const std::string& connect) {
  auto db = jet::OpenDatabase(book_path, false, true, connect);
  std::unique_ptr<jet::Recordset> rs;
  TreeRead read = read_tree(*db, true, rs);
  if (rs) rs->Close();
  db->Close();
  if (read.failure) std::rethrow_exception(read.failure);
  return read.content;
}

}  // namespace savorin::plan
