/*
 * Keeps a control's properties as a flat list of name and value pairs, searched from the front
 * without regard to case, so the order of first writing survives. Reads and writes go through the
 * two find overloads, and a write first asks same_value whether the value differs from its
 * default. same_value sorts its operands into numbers, fonts, pictures and the rest, helped by the
 * functions at the top. stored_bool stands apart and reads a truth value from text, numbers or a
 * real bool.
 */
#include "ui/main/property_bag.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <optional>

namespace savorin {

namespace {

bool is_numeric(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

// True is -1 in stored properties, so a bool compares with -1 and 0.
double as_number(const QVariant& v) {
  if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;
  return v.toDouble();
}

// nullopt means the value is no picture at all, while a null QImage means a picture type that
// holds nothing; same_value relies on the difference, so two empty pictures are equal.
std::optional<QImage> as_image(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::QImage:
      return v.value<QImage>().convertToFormat(QImage::Format_ARGB32);
    case QMetaType::QPixmap:
      return v.value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32);
    case QMetaType::QIcon: {
      const QIcon icon = v.value<QIcon>();
      const auto sizes = icon.availableSizes();
      if (sizes.isEmpty()) return QImage();
      return icon.pixmap(sizes.first()).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

PropertyBag::PropertyBag(std::initializer_list<Entry> entries) {
  for (const auto& [name, value] : entries) {
    // A repeated name overwrites the earlier value but keeps its first spelling and place: Left =
    // 1 followed by LEFT = 2 gives the one entry Left = 2.
    if (auto it = find(name); it != entries_.end()) {
      it->second = value;
    } else {
      entries_.emplace_back(name, value);
    }
  }
}

std::vector<PropertyBag::Entry>::iterator PropertyBag::find(const QString& name) {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.first.compare(name, Qt::CaseInsensitive) == 0;
  });
}

std::vector<PropertyBag::Entry>::const_iterator PropertyBag::find(const QString& name) const {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.first.compare(name, Qt::CaseInsensitive) == 0;
  });
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& default_value) const {
  auto it = find(name);
  return it == entries_.end() ? default_value : it->second;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                const QVariant& default_value) {
  auto it = find(name);
  // With no default given, the default is an invalid QVariant, which equals only another invalid
  // one, so any valid value is then stored.
  if (same_value(value, default_value)) {
    if (it != entries_.end()) entries_.erase(it);
    return;
  }
  if (it != entries_.end()) {
    it->second = value;
  } else {
    entries_.emplace_back(name, value);
  }
}

bool PropertyBag::contains(const QString& name) const {
  return find(name) != entries_.end();
}

void PropertyBag::remove(const QString& name) {
  if (auto it = find(name); it != entries_.end()) entries_.erase(it);
}

QStringList PropertyBag::keys() const {
  QStringList out;
  for (const auto& e : entries_) out << e.first;
  return out;
}

bool PropertyBag::same_value(const QVariant& a, const QVariant& b) {
  if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
  // True equals -1 but not 1 here, and an int 2 equals a double 2.0. This must come before the
  // type check further down, which would tell them apart.
  if (is_numeric(a) && is_numeric(b)) return as_number(a) == as_number(b);
  if (a.metaType().id() == QMetaType::QFont && b.metaType().id() == QMetaType::QFont) {
    return a.value<QFont>() == b.value<QFont>();
  }
  const auto ia = as_image(a);
  const auto ib = as_image(b);
  if (ia || ib) {
    if (!ia || !ib) return false;
    if (a.metaType().id() == QMetaType::QIcon && b.metaType().id() == QMetaType::QIcon &&
        a.value<QIcon>().cacheKey() == b.value<QIcon>().cacheKey()) {
      return true;
    }
    return *ia == *ib;
  }
  if (a.metaType() != b.metaType()) return false;
  return a == b;
}

bool stored_bool(const QVariant& value) {
  if (value.metaType().id() == QMetaType::QString) {
    const QString s = value.toString().trimmed();
    if (s.compare("True", Qt::CaseInsensitive) == 0) return true;
    if (s.compare("False", Qt::CaseInsensitive) == 0) return false;
    // Text that is no number leaves ok false and reads as false; "-1" gives -1.0 and reads as
    // true.
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d != 0.0;
  }
  if (is_numeric(value)) return as_number(value) != 0.0;
  return value.toBool();
}

}  // namespace savorin
