#pragma once

// Fetching a recipe page by its address, for the program and savorin-db.
// Only http and https are fetched, at the first address and at every
// redirect (a redirect elsewhere, file:// included, is refused, and so is
// one from the public internet to a local address: see address_reach.h); at most
// 5 redirects, 5 MB (after decompression) and 15 seconds in all. The page
// is only read, never run.
//
// Runs its own event loop until the page has arrived; creates a
// QCoreApplication for the call when the process has none.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace savorin::net {

struct FetchLimits {
  std::uint64_t max_bytes = 5u << 20;
  int timeout_ms = 15000;
  int max_redirects = 5;
};

struct FetchedPage {
  std::string bytes;
  std::string address;  // where the page came from, after redirects
  std::string content_type;
};

class FetchError : public std::runtime_error {
 public:
  FetchError(const std::string& message, bool cancelled = false)
      : std::runtime_error(message), cancelled_(cancelled) {}
  bool cancelled() const { return cancelled_; }

 private:
  bool cancelled_;
};

// Bytes received so far and the size announced (0 when none); returning
// false cancels the fetch.
using FetchProgress = std::function<bool(std::uint64_t received, std::uint64_t total)>;

// Whether `text` is an address fetch_page takes (http or https, with a host).
bool is_web_address(const std::string& text);

// Throws FetchError with a message that names the address and says what
// went wrong.
FetchedPage fetch_page(const std::string& address, const FetchLimits& limits = {},
                       const FetchProgress& progress = {});

}  // namespace savorin::net
