#include "manager/shell/startup/Startup.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"
#include "platform/settings/SettingsValues.h"

namespace drav::startup {

namespace {
using runtime::InStr;
using settings::kManagerApp;

constexpr std::string_view kCrLf = "\r\n";

struct WebCheckFailed {};

// The number after the line's first ":"; a value that is no number ends the check.
double ValueAfterColon(const std::string& line) {
  const auto parts = runtime::Split(line, ":");
  if (parts.size() < 2) throw WebCheckFailed{};
  const auto value = runtime::TryCDbl(runtime::Trim(parts[1]));
  if (!value) throw WebCheckFailed{};
  return *value;
}

void ShowLarge(AppContext& ctx, const std::string& text) {
  ctx.dialogs->ShowMessage(dialogs::DialogKind::kMessageLarge, text);
}

std::string Join(const std::string& base, std::string_view file) {
  std::string url = base;
  if (!url.empty() && url.back() != '/') url += '/';
  return url + "~Ver^/" + std::string(file);
}
}  // namespace

void ReadWebData(AppContext& ctx, UrlFetcher& fetcher, const std::string& baseUrl) {
  if (baseUrl.empty()) return;
  RunLog& log = *ctx.runLog;
  int stage = 1;
  try {
    const std::string version = fetcher.GetUrlSource(Join(baseUrl, "DRAVPSKVer.txt"));
    if (version.empty()) {
      log.WriteLine("!!No Internet Connection Cannot Get DRAV Ver!!");
      throw WebCheckFailed{};
    }
    stage = 2;
    log.WriteLine("!!!Internet Connected Getting DRAV Ver!!!");
    if (InStr(version, "DRAVVersion:") == 0 || InStr(version, "DRAVMinVersion:") == 0 ||
        InStr(version, kCrLf) == 0) {
      log.WriteLine("!!!Internet Connected But Version Data Is Bad!");
      throw WebCheckFailed{};
    }
    stage = 3;
    double minimum = 0;
    double latest = 0;
    for (const std::string& line : runtime::Split(version, kCrLf)) {
      if (InStr(line, "DRAVMinVersion:") > 0)
        minimum = ValueAfterColon(line);
      else if (InStr(line, "DRAVVersion:") > 0)
        latest = ValueAfterColon(line);
    }
    stage = 5;
    const auto patch = runtime::TryCDbl(ctx.settings->GetSetting(kManagerApp, "Settings", "GVRT6Patch", "0"));
    if (!patch) throw WebCheckFailed{};
    if (minimum <= *patch && *patch < latest) {
      const std::string fix = fetcher.GetUrlSource(Join(baseUrl, "DRAVPSKFix.txt"));
      if (!fix.empty()) log.WriteLine("!!!Internet Connected Getting DRAV Fix!!!");
      ShowLarge(ctx,
                "A New Version of JDX's Velmoradin is now available!\r\nPlease Visit our Website for "
                "downloads!\r\n" +
                    fix);
    }
    stage = 6;
    const std::string news = fetcher.GetUrlSource(Join(baseUrl, "DRAVPSKNews.txt"));
    if (news.empty()) return;
    log.WriteLine("!!!Internet Connected Getting DRAV News!!!");
    if (InStr(news, "Version:") == 0 || InStr(news, kCrLf) == 0) {
      log.WriteLine("!!!Internet Connected But News Data Is Bad!");
      return;
    }
    std::string newsText;
    double newsVersion = 0;
    for (const std::string& line : runtime::Split(news, kCrLf)) {
      if (InStr(line, "Version:") > 0)
        newsVersion = ValueAfterColon(line);
      else
        newsText += line + std::string(kCrLf);
    }
    const auto lastRead =
        runtime::TryCDbl(ctx.settings->GetSetting(kManagerApp, kNewsServerSection, "GNewsLastReadVer", "0"));
    auto count =
        runtime::TryCInt(ctx.settings->GetSetting(kManagerApp, kNewsServerSection, "GNewsAnnounceNum", "0"));
    if (!lastRead || !count) throw WebCheckFailed{};
    if (newsVersion > *lastRead) {
      if (!ctx.settings->SaveSetting(kManagerApp, kNewsServerSection, "GNewsAnnounceNum", "0") ||
          !ctx.settings->SaveSetting(kManagerApp, kNewsServerSection, "GNewsLastReadVer",
                                     settings::DoubleText(newsVersion)))
        throw WebCheckFailed{};
      count = 0;
    }
    if (*count >= 4) return;
    if (!ctx.settings->SaveSetting(kManagerApp, kNewsServerSection, "GNewsAnnounceNum",
                                   settings::IntegerText(*count + 1)))
      throw WebCheckFailed{};
    ShowLarge(ctx, "News!\r\n\r\n" + newsText);
  } catch (const WebCheckFailed&) {
    log.WriteLine("!!Error Reading InternetData : - Stage:- " + std::to_string(stage));
  } catch (const runtime::VbError&) {
    log.WriteLine("!!Error Reading InternetData : - Stage:- " + std::to_string(stage));
  }
}

}  // namespace drav::startup
