/*
 * Creates a table definition from the database, appends its two text and two memo fields in a
 * fixed order and returns it to the caller.
 */
#include "store/category_schema.h"

namespace savorin {

jet::TableDef category_table_def(const jet::Database& db, const std::string& name) {
  jet::TableDef def = db.CreateTableDef(name);
  def.Fields().Append(def.CreateField("Name", jet::ColumnType::kText));
  def.Fields().Append(def.CreateField("Author", jet::ColumnType::kText));
  def.Fields().Append(def.CreateField("Ingredients", jet::ColumnType::kMemo));
  def.Fields().Append(def.CreateField("Instructions", jet::ColumnType::kMemo));
  return def;
}

}  // namespace savorin
