/*
 * Digests the current record: its table definition, its encoded position, its row bytes and the
 * bytes of its long values. The public call refuses a closed recordset, then the implementation
 * holds a Read while it gathers these.
 */
#include "store/jet/database_impl.h"
#include "store/jet/long_value.h"

namespace jet {

Digest128 RecordsetImpl::digest() {
  DatabaseImpl::Read read(*db_);
  refresh();
  if (!current) throw Error(ErrorCode::kNoCurrentRecord, "There is no current record.");
  // The definition's digest is kept with its generation and made anew only when generation_
  // differs.
  if (!def_digest_ || def_digest_->first != generation_) {
    Digest d;
    d.add_value(db_->format().version);
    d.add(def_.raw.data(), def_.raw.size());
    def_digest_.emplace(generation_, d.value());
  }
  const std::vector<FieldSpan>& spans = current_spans();
  Digest d;
  d.add_digest(def_digest_->second);
  d.add_value(current->encode());
  // Lengths go in ahead of the bytes, so bytes moving between row and long values change the
  // input.
  d.add_value(static_cast<std::uint64_t>(row_.size()));
  d.add(row_.data(), row_.size());
  // A long value's row holds only where it lies: its bytes come too.
  for (const ColumnDef& c : def_.columns) {
    const FieldSpan& s = spans[c.position];
    if (!c.is_long_value() || s.null) continue;
    const Bytes v = long_value_bytes(db_->pager(), row_.subspan(s.offset, s.length),
                                     long_value_page_, long_value_scratch_);
    d.add_value(static_cast<std::uint64_t>(v.size()));
    d.add(v.data(), v.size());
  }
  return d.value();
}

Digest128 Recordset::RecordDigest() {
  if (!impl_->open) throw Error(ErrorCode::kNotOpen, "The recordset is not open.");
  return impl_->digest();
}

}  // namespace jet
