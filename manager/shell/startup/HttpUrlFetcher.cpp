#include "manager/shell/startup/HttpUrlFetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace drav::startup {

std::string HttpUrlFetcher::GetUrlSource(const std::string& url) {
  const QUrl address(QString::fromStdString(url));
  if (!address.isValid() || (address.scheme() != "http" && address.scheme() != "https")) return {};
  QNetworkAccessManager manager;
  manager.setProxy(QNetworkProxy::NoProxy);
  QNetworkRequest request(address);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("DRAV-Manager"));
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(static_cast<int>(timeout_.count()));
  QNetworkReply* reply = manager.get(request);
  QByteArray body;
  bool tooLarge = false;
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    body += reply->readAll();
    if (static_cast<std::size_t>(body.size()) > kMaxBytes) {
      tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, reply, &QNetworkReply::abort);
  guard.start(timeout_);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  body += reply->readAll();
  const bool ok = reply->error() == QNetworkReply::NoError && !tooLarge &&
                  static_cast<std::size_t>(body.size()) <= kMaxBytes &&
                  reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 == 2;
  delete reply;
  if (!ok) return {};
  return body.toStdString();
}

}  // namespace drav::startup
