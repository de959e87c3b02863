// Which addresses a page on the internet may redirect a fetch to.

#include "net/address_reach.h"

#include <gtest/gtest.h>

namespace {

using savorin::net::Reach;

TEST(AddressReach, LocalAndPublicAddresses) {
  const struct {
    const char* host;
    Reach reach;
  } cases[] = {
      {"127.0.0.1", Reach::kLocal},
      {"127.8.9.1", Reach::kLocal},
      {"169.254.169.254", Reach::kLocal},
      {"10.1.2.3", Reach::kLocal},
      {"172.16.0.1", Reach::kLocal},
      {"192.168.1.1", Reach::kLocal},
      {"0.0.0.0", Reach::kLocal},
      {"::1", Reach::kLocal},
      {"fe80::1", Reach::kLocal},
      {"fd00::1", Reach::kLocal},
      {"::ffff:127.0.0.1", Reach::kLocal},
      {"::ffff:169.254.169.254", Reach::kLocal},
      {"localhost", Reach::kLocal},
      {"printer.localhost", Reach::kLocal},
      {"93.184.216.34", Reach::kPublic},
      {"172.32.0.1", Reach::kPublic},
      {"2606:4700::6810:84e5", Reach::kPublic},
  };
  for (const auto& c : cases) {
    // The host is printed on a mismatch because the table rows have no other label.
    EXPECT_EQ(savorin::net::reach_of_host(QString::fromLatin1(c.host)), c.reach) << c.host;
  }
}

}  // namespace
