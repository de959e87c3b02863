/*
 * Sorts addresses and host names into public or local, and from two such answers decides whether a
 * redirect may be followed. A host is tried as a literal address, then as a localhost name, and
 * only then looked up; a literal and the addresses found by lookup go through the same range test.
 */
#include "net/address_reach.h"

#include <QHostInfo>
#include <utility>

namespace savorin::net {

Reach reach_of(const QHostAddress& given) {
  QHostAddress address = given;
  // An IPv4 address written as IPv6 (::ffff:127.0.0.1) is the IPv4 one.
  bool v4 = false;
  const quint32 mapped = address.toIPv4Address(&v4);
  // The IPv4 ranges below match IPv4 addresses only, so the mapped form has to be unwrapped first.
  if (v4) address = QHostAddress(mapped);
  if (address.isNull() || address.isLoopback() || address.isLinkLocal() || address.isSiteLocal() ||
      address.isUniqueLocalUnicast() || address.isBroadcast() || address == QHostAddress::AnyIPv4 ||
      address == QHostAddress::AnyIPv6) {
    return Reach::kLocal;
  }
  static const std::pair<QHostAddress, int> kLocalNets[] = {
      QHostAddress::parseSubnet(QStringLiteral("10.0.0.0/8")),
      QHostAddress::parseSubnet(QStringLiteral("172.16.0.0/12")),
      QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16")),
      QHostAddress::parseSubnet(QStringLiteral("100.64.0.0/10")),  // carrier-grade NAT
      QHostAddress::parseSubnet(QStringLiteral("0.0.0.0/8")),
  };
  for (const auto& net : kLocalNets) {
    if (address.isInSubnet(net)) return Reach::kLocal;
  }
  return Reach::kPublic;
}

Reach reach_of_host(const QString& host) {
  const QHostAddress literal(host);
  if (!literal.isNull()) return reach_of(literal);
  if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
      host.endsWith(QStringLiteral(".localhost"), Qt::CaseInsensitive)) {
    return Reach::kLocal;
  }
  // fromName blocks until the lookup ends; an empty list runs no test and falls through to public.
  for (const QHostAddress& a : QHostInfo::fromName(host).addresses()) {
    if (reach_of(a) == Reach::kLocal) return Reach::kLocal;
  }
  return Reach::kPublic;
}

bool redirect_allowed(Reach from, Reach to) {
  return !(from == Reach::kPublic && to == Reach::kLocal);
}

}  // namespace savorin::net
