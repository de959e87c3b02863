// The network module's one entry point: fetch_page behind a C name, with its
// failures handed back as values so nothing is thrown across the boundary.

#include "net/fetch_module.h"

extern "C" __attribute__((visibility("default"))) void savorin_fetch_module_page(
    const char* address, savorin::net::ModuleFetch* out) {
  try {
    out->page = savorin::net::fetch_page(address);
    out->ok = true;
  } catch (const savorin::net::FetchError& e) {
    out->message = e.what();
    out->cancelled = e.cancelled();
  } catch (const std::exception& e) {
    out->message = e.what();
  }
}
