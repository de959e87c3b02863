#pragma once

// The stored properties of one control instance, as its window keeps them.
// Keys match without regard to case; a value equal to its default is never
// stored, so a bag holds only what differs from the control's defaults.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

namespace savorin {

class PropertyBag {
 public:
  using Entry = std::pair<QString, QVariant>;

  PropertyBag() = default;
  // A stored instance as a window's control table spells it.
  PropertyBag(std::initializer_list<Entry> entries);

  // The stored value of `name`, or `default_value` when none is stored.
  QVariant ReadProperty(const QString& name, const QVariant& default_value = {}) const;
  // Stores `value` under `name` (keeping the spelling of an existing key),
  // unless it equals `default_value`: then any stored entry is removed.
  void WriteProperty(const QString& name, const QVariant& value,
                     const QVariant& default_value = {});

  bool contains(const QString& name) const;
  void remove(const QString& name);
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  // Stored keys in the order they were first written.
  QStringList keys() const;
  const std::vector<Entry>& entries() const { return entries_; }

  // Equality as the bag judges defaults: numbers and booleans by value (True
  // is -1), fonts by their attributes, icons and pictures by their pixels.
  static bool same_value(const QVariant& a, const QVariant& b);

 private:
  std::vector<Entry>::iterator find(const QString& name);
  std::vector<Entry>::const_iterator find(const QString& name) const;

  std::vector<Entry> entries_;
};

// Booleans of stored properties are True = -1, False = 0; older bags may hold
// a real bool or 1. Any non-zero number, "True" or "-1" reads as true.
bool stored_bool(const QVariant& value);
inline QVariant stored_bool_value(bool value) {
  return QVariant(value ? -1 : 0);
}

}  // namespace savorin
