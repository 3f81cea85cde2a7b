#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <chrono>
#include <map>
#include <thread>

#include "manager/shell/startup/HttpUrlFetcher.h"
#include "manager/shell/startup/Startup.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::startup;

namespace {

struct MapFetcher : UrlFetcher {
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;
  std::string GetUrlSource(const std::string& url) override {
    asked.push_back(url);
    const auto slash = url.rfind('/');
    const auto it = files.find(url.substr(slash + 1));
    return it == files.end() ? std::string() : it->second;
  }
};

std::string Get(TestAppContext& t, const char* key) {
  return t.settings->GetSetting(settings::kManagerApp, "News", key, "");
}

constexpr const char* kVer = "DRAVMinVersion: 3\r\nDRAVVersion: 5\r\n";

TEST(WebCheckTest, PatchLevelAgainstMinimumAndLatest) {
  struct Case {
    const char* patch;
    bool notice;
  };
  for (const Case& c : {Case{"2", false}, Case{"3", true}, Case{"4.5", true}, Case{"5", false}}) {
    TestAppContext t;
    t.settings->SaveSetting(settings::kManagerApp, "Settings", "GVRT6Patch", c.patch);
    MapFetcher f;
    f.files = {{"DRAVPSKVer.txt", kVer}, {"DRAVPSKFix.txt", "fixed things"}};
    ReadWebData(t.ctx, f, "https://example.invalid/base");
    EXPECT_EQ(f.asked.front(), "https://example.invalid/base/~Ver^/DRAVPSKVer.txt");
    if (c.notice) {
      ASSERT_EQ(t.dialogs->Shown().size(), 1u) << c.patch;
      EXPECT_EQ(t.dialogs->Last().kind, dialogs::DialogKind::kMessageLarge);
      EXPECT_EQ(t.dialogs->Last().text,
                "A New Version of JDX's Velmoradin is now available!\r\nPlease Visit our Website for "
                "downloads!\r\nfixed things");
      EXPECT_EQ(t.log->lines, (std::vector<std::string>{"!!!Internet Connected Getting DRAV Ver!!!",
                                                        "!!!Internet Connected Getting DRAV Fix!!!"}));
    } else {
      EXPECT_TRUE(t.dialogs->Shown().empty()) << c.patch;
    }
  }
}

TEST(WebCheckTest, BadOrMissingDataIsLoggedOnly) {
  struct Case {
    std::map<std::string, std::string> files;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {{}, {"!!No Internet Connection Cannot Get DRAV Ver!!", "!!Error Reading InternetData : - Stage:- 1"}},
      {{{"DRAVPSKVer.txt", "DRAVMinVersion: 3\nDRAVVersion: 5\n"}},
       {"!!!Internet Connected Getting DRAV Ver!!!", "!!!Internet Connected But Version Data Is Bad!",
        "!!Error Reading InternetData : - Stage:- 2"}},
      {{{"DRAVPSKVer.txt", "DRAVMinVersion: x\r\nDRAVVersion: 5\r\n"}},
       {"!!!Internet Connected Getting DRAV Ver!!!", "!!Error Reading InternetData : - Stage:- 3"}},
      {{{"DRAVPSKVer.txt", kVer}, {"DRAVPSKNews.txt", "Hello\nVersion: 2\n"}},
       {"!!!Internet Connected Getting DRAV Ver!!!", "!!!Internet Connected Getting DRAV News!!!",
        "!!!Internet Connected But News Data Is Bad!"}},
  };
  for (const Case& c : cases) {
    TestAppContext t;
    MapFetcher f;
    f.files = c.files;
    ReadWebData(t.ctx, f, "http://x");
    EXPECT_EQ(t.log->lines, c.log);
    EXPECT_TRUE(t.dialogs->Shown().empty());
  }
}

TEST(WebCheckTest, NewsShownOnFourStartsThenAgainWhenItsVersionRises) {
  TestAppContext t;
  MapFetcher f;
  f.files = {{"DRAVPSKVer.txt", kVer}, {"DRAVPSKNews.txt", "Version: 2\r\nFirst line\r\nSecond"}};
  std::vector<std::string> counts;
  for (int start = 0; start < 5; ++start) {
    ReadWebData(t.ctx, f, "http://x");
    counts.push_back(Get(t, "GNewsAnnounceNum"));
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"1", "2", "3", "4", "4"}));
  ASSERT_EQ(t.dialogs->Shown().size(), 4u);
  EXPECT_EQ(t.dialogs->Last().text, "News!\r\n\r\nFirst line\r\nSecond\r\n");
  EXPECT_EQ(Get(t, "GNewsLastReadVer"), "2");
  f.files["DRAVPSKNews.txt"] = "Version: 2.5\r\nNewer";
  ReadWebData(t.ctx, f, "http://x");
  EXPECT_EQ(Get(t, "GNewsAnnounceNum"), "1");
  EXPECT_EQ(Get(t, "GNewsLastReadVer"), "2.5");
  EXPECT_EQ(t.dialogs->Shown().size(), 5u);
}

TEST(WebCheckTest, EmptyServerSettingSkipsTheCheck) {
  TestAppContext t;
  MapFetcher f;
  ReadWebData(t.ctx, f, "");
  EXPECT_TRUE(f.asked.empty());
  EXPECT_TRUE(t.log->lines.empty());
}

// A plain HTTP server on the loopback interface that answers every request with `body`, or
// accepts and never answers.
class LocalServer {
 public:
  LocalServer(std::map<std::string, std::string> files, bool silent)
      : files_(std::move(files)), silent_(silent) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();
      if (silent_) return;
      QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
        const QByteArray request = socket->readAll();
        const QByteArray path = request.split(' ').value(1);
        const QString decoded = QUrl::fromPercentEncoding(path);
        std::string body;
        const std::string name = decoded.section('/', -1).toStdString();
        const auto it = files_.find(name);
        QByteArray head = it == files_.end() ? "HTTP/1.0 404 Not Found\r\n" : "HTTP/1.0 200 OK\r\n";
        if (it != files_.end()) body = it->second;
        head += "Content-Length: " + QByteArray::number(static_cast<int>(body.size())) + "\r\n\r\n";
        socket->write(head + QByteArray::fromStdString(body));
        socket->disconnectFromHost();
      });
    });
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }

 private:
  QTcpServer server_;
  std::map<std::string, std::string> files_;
  bool silent_;
};

TEST(WebCheckTest, LocalServerNewerVersionAndAbsentServer) {
  int argc = 0;
  QCoreApplication app(argc, nullptr);
  {
    TestAppContext t;
    t.settings->SaveSetting(settings::kManagerApp, "Settings", "GVRT6Patch", "4");
    LocalServer server({{"DRAVPSKVer.txt", kVer},
                        {"DRAVPSKFix.txt", "notes"},
                        {"DRAVPSKNews.txt", "Version: 1\r\nNews text"}},
                       false);
    HttpUrlFetcher fetcher;
    ReadWebData(t.ctx, fetcher, server.Url());
    ASSERT_EQ(t.dialogs->Shown().size(), 2u);
    EXPECT_NE(t.dialogs->Shown()[0].text.find("notes"), std::string::npos);
    EXPECT_EQ(t.dialogs->Shown()[1].text, "News!\r\n\r\nNews text\r\n");
  }
  {
    // Same version: no notice; a 404 for the news ends silently.
    TestAppContext t;
    t.settings->SaveSetting(settings::kManagerApp, "Settings", "GVRT6Patch", "5");
    LocalServer server({{"DRAVPSKVer.txt", kVer}}, false);
    HttpUrlFetcher fetcher;
    ReadWebData(t.ctx, fetcher, server.Url());
    EXPECT_TRUE(t.dialogs->Shown().empty());
    EXPECT_EQ(t.log->lines, std::vector<std::string>{"!!!Internet Connected Getting DRAV Ver!!!"});
  }
  {
    // A server that never answers, and a port where nobody listens: no hang.
    TestAppContext t;
    LocalServer silent({}, true);
    HttpUrlFetcher fetcher(std::chrono::milliseconds(500));
    const auto start = std::chrono::steady_clock::now();
    ReadWebData(t.ctx, fetcher, silent.Url());
    ReadWebData(t.ctx, fetcher, "http://127.0.0.1:1");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(t.log->lines.front(), "!!No Internet Connection Cannot Get DRAV Ver!!");
  }
}

}  // namespace
