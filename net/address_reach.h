#pragma once

// Where an address leads: to the public internet, or to the machine itself
// and the networks beside it (loopback, link-local, private and unique-local
// ranges), where a page on the internet has no business sending a fetch:
// routers' pages, other programs' local services, a cloud machine's
// metadata at 169.254.169.254.

#include <QHostAddress>
#include <QString>

namespace savorin::net {

enum class Reach { kPublic, kLocal };

Reach reach_of(const QHostAddress& address);

// A host given by name counts as local when any address it has is; a name
// that does not resolve counts as public (fetching it fails anyway).
Reach reach_of_host(const QString& host);

// Whether a fetch on a page at `from` follows a redirect to `to`: from the
// public internet to a local address it does not. A local page (an address
// the user gave) may send it anywhere.
bool redirect_allowed(Reach from, Reach to);

}  // namespace savorin::net
