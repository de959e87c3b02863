/*
 * Downloads one page over http or https within bounds on time, size and redirects. Each turn of
 * the loop in fetch_page sends one request and waits in a local event loop; the handlers set a
 * flag and abort the reply, and the code after the wait turns that flag into a FetchError. A
 * redirect starts another turn with the new address, under the same clock.
 */
#include "net/page_fetch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "net/address_reach.h"

namespace savorin::net {

namespace {

bool allowed(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

// User name and password are left out, since the result goes into error messages and into the
// page's address.
std::string shown(const QUrl& url) {
  return url.toDisplayString(QUrl::RemoveUserInfo).toStdString();
}

// Whole seconds, rounded down: 15000 gives "15 seconds" and 1500 gives "1 second".
std::string seconds(int ms) {
  const int s = ms / 1000;
  return std::to_string(s) + (s == 1 ? " second" : " seconds");
}

// Shifting by 20 divides by 1048576, so 5242880 gives "5 MB".
std::string megabytes(std::uint64_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
}

constexpr qint64 kReadBufferBytes = 64 * 1024;
constexpr int kCancelPollMs = 100;

bool is_redirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A QCoreApplication for processes that have none (savorin-db).
class AppGuard {
 public:
  AppGuard() {
    if (QCoreApplication::instance()) return;
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does;
    // being static, they do.
    static int argc = 1;
    static char name[] = "savorin";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QCoreApplication>(argc, argv);
  }

 private:
  std::unique_ptr<QCoreApplication> app_;
};

}  // namespace

bool is_web_address(const std::string& text) {
  return allowed(QUrl(QString::fromStdString(text), QUrl::StrictMode));
}

FetchedPage fetch_page(const std::string& address, const FetchLimits& limits,
                       const FetchProgress& progress) {
  QUrl current(QString::fromStdString(address), QUrl::StrictMode);
  if (!allowed(current)) {
    throw FetchError(address +
                     " is not a web address Savorin fetches: only http:// and "
                     "https:// addresses are fetched.");
  }
  // Has to come before the manager, which needs an application object, and is destroyed after it.
  AppGuard app;
  QNetworkAccessManager manager;
  manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  QElapsedTimer clock;
  clock.start();
  const std::string first = shown(current);

  for (int redirects = 0;;) {
    QNetworkRequest request(current);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, "Savorin/0.10 (recipe import)");
    // The size bound below holds for decompressed bytes; Qt's own ratio
    // check would only blur the message.
    request.setDecompressedSafetyCheckThreshold(-1);
    request.setRawHeader("Accept",
                         "text/html,application/xhtml+xml,application/ld+json,"
                         "application/json;q=0.9,*/*;q=0.5");
    // The clock runs from before the first request, so redirects share one time limit: after 12 of
    // 15 seconds the next request gets 3.
    const qint64 remaining = limits.timeout_ms - clock.elapsed();
    if (remaining <= 0) {
      throw FetchError("The page at " + first + " did not arrive within " +
                       seconds(limits.timeout_ms) + ".");
    }

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Qt reads on a thread of its own and by default buffers without bound
    // until this thread reads: on a busy machine several megabytes arrived at
    // once, past the size bound before the progress callback was ever asked.
    // A bounded buffer keeps what is held near the bound and reports progress
    // as the page arrives.
    reply->setReadBufferSize(kReadBufferBytes);
    QByteArray body;
    bool too_big = false, cancelled = false, timed_out = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      timed_out = true;
      reply->abort();
    });
    auto announced = [&]() -> std::uint64_t {
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      return length.isValid() ? length.toULongLong() : 0;
    };
    // The announced size can end a fetch before its body is read. A redirect's length is not held
    // against it, since only its Location is used.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, [&] {
      const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      if (!is_redirect(status) && announced() > limits.max_bytes) {
        too_big = true;
        reply->abort();
      }
    });
    // The size is tested before progress is asked, so a page over the bound is reported as too big
    // and not as cancelled.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
      if (too_big || cancelled || timed_out) return;
      body += reply->readAll();
      if (static_cast<std::uint64_t>(body.size()) > limits.max_bytes) {
        too_big = true;
        reply->abort();
      } else if (progress && !progress(body.size(), announced())) {
        cancelled = true;
        reply->abort();
      }
    });
    // A server that sends nothing must not keep a cancel waiting.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // Between arrivals progress is asked again with an unchanged byte count; an answer of false
      // ends the fetch just as it does in readyRead.
      if (!too_big && !cancelled && !timed_out && progress && !progress(body.size(), announced())) {
        cancelled = true;
        reply->abort();
      }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(remaining));
    if (progress) poll.start(kCancelPollMs);
    // A reply that has already finished emits no further signal to quit the loop, so it must not
    // be waited for.
    if (!reply->isFinished()) loop.exec();
    timer.stop();

    // The flags are looked at before the reply's own error, because abort leaves an error there
    // that would hide the real reason.
    if (cancelled) throw FetchError("The fetch of " + first + " was cancelled.", true);
    if (too_big) {
      throw FetchError("The page at " + first + " is larger than " + megabytes(limits.max_bytes) +
                       ", far more than a recipe page; Savorin stopped reading it.");
    }
    if (timed_out) {
      throw FetchError("The page at " + first + " did not arrive within " +
                       seconds(limits.timeout_ms) + ".");
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (is_redirect(status)) {
      const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location"));
      // A relative Location is completed from the current address: "/b" keeps its scheme and host.
      const QUrl next = current.resolved(location);
      if (location.isEmpty() || !next.isValid()) {
        throw FetchError("The page at " + first + " redirects without saying where to.");
      }
      if (!allowed(next)) {
        throw FetchError("The page at " + first + " redirects to " + shown(next) +
                         ", which is not a web address; Savorin follows only http:// and "
                         "https:// redirects. Nothing was fetched.");
      }
      // Measured from the page that sent the redirect, not from the first address, so each hop is
      // judged by itself.
      if (!redirect_allowed(reach_of_host(current.host()), reach_of_host(next.host()))) {
        throw FetchError("The page at " + first + " redirects to " + shown(next) +
                         ", an address on this computer or its local network, where Savorin "
                         "does not follow a page from the internet. Nothing was fetched.");
      }
      // With a limit of 5 the fifth redirect is followed and the sixth throws.
      if (++redirects > limits.max_redirects) {
        throw FetchError("The page at " + first + " redirects more than " +
                         std::to_string(limits.max_redirects) + " times; Savorin stopped there.");
      }
      current = next;
      continue;
    }
    if (reply->error() != QNetworkReply::NoError) {
      std::string why = reply->errorString().toStdString();
      if (status >= 400) why = "the server answered " + std::to_string(status);
      throw FetchError("The page at " + first + " could not be fetched: " + why + ".");
    }
    // Bytes may remain in the reply when finished arrives; they are added here and the size is
    // tested once more.
    body += reply->readAll();
    if (static_cast<std::uint64_t>(body.size()) > limits.max_bytes) {
      throw FetchError("The page at " + first + " is larger than " + megabytes(limits.max_bytes) +
                       ", far more than a recipe page; Savorin stopped reading it.");
    }
    FetchedPage page;
    page.bytes.assign(body.constData(), static_cast<std::size_t>(body.size()));
    page.address = shown(current);
    page.content_type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toStdString();
    return page;
  }
}

}  // namespace savorin::net
