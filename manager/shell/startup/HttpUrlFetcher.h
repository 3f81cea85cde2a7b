#pragma once

#include <chrono>
#include <cstddef>

#include "manager/shell/startup/Startup.h"

namespace drav::startup {

// Downloads over HTTP(S) with certificate checks on, no proxy, no cache, a size cap and a time-out;
// any failure gives empty text. Needs a running Qt application object.
class HttpUrlFetcher final : public UrlFetcher {
 public:
  static constexpr std::size_t kMaxBytes = 256 * 1024;
  explicit HttpUrlFetcher(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
      : timeout_(timeout) {}
  std::string GetUrlSource(const std::string& url) override;

 private:
  std::chrono::milliseconds timeout_;
};

}  // namespace drav::startup
