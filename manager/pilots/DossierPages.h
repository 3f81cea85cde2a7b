#pragma once
// The open dossier book's spreads and the list pages of its detail spreads: which spread is shown,
// the turning corners and list arrows it offers, and the rows of the list page shown, from the
// pilot's flight, claims and squadron logs and his dossier's medal slots. Screen-free.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/VbArray.h"

namespace drav {
struct AppContext;
}

namespace drav::pilots {

enum class Spread { kClosed, kSummary, kFlightLog, kClaims, kAwards, kSquads };

// One medal slot of the awards spread.
struct MedalSlot {
  bool shown = false;
  std::string name, date, country, picture;
};

class DossierPages {
 public:
  explicit DossierPages(AppContext& ctx) : ctx_(ctx) {}

  // Rows of a list page of each list spread.
  static int RowsPerPage(Spread s);
  // The spread's picture under the campaign data ("Nations\Flight Log Details.jpg"); empty for none.
  static std::string SpreadPicture(Spread s);
  static std::pair<std::string, std::string> PageNumbers(Spread s);

  Spread Shown() const { return spread_; }
  // Shows `s` of pilot `pilot` with his dossier `lines` at its first list page.
  void Show(Spread s, int16_t pilot, const runtime::VbArray<std::string>& lines);
  // Turns; false when nothing turned.
  bool NextPage(int16_t pilot, const runtime::VbArray<std::string>& lines);
  bool PrevPage(int16_t pilot, const runtime::VbArray<std::string>& lines);
  bool PageDn();
  bool PageUp();

  bool PrevPageOffered() const { return spread_ > Spread::kSummary; }
  bool NextPageOffered() const { return spread_ != Spread::kClosed && spread_ < Spread::kSquads; }
  bool PageUpOffered() const { return pageUp_; }
  bool PageDnOffered() const { return pageDn_; }

  int16_t LogPage() const { return logPage_; }
  int16_t LogEntryCount() const { return count_; }
  // The texts of the rows of the list page shown (flight log: date, craft, time, remarks; claims:
  // date, time, location, craft, unit, hostile, status, remarks; postings: date, squadron, remarks,
  // icon path).
  const std::vector<std::vector<std::string>>& Rows() const { return rows_; }
  // The log entry drawn in `row` of the page shown; empty beyond the rows.
  std::string EntryAt(int row) const;
  const std::vector<MedalSlot>& Medals() const { return medals_; }
  // What the pointer over a row shows: the account of a claim or a flight (its remarks) and the
  // profile picture of an aircraft (`enemy`: a claim's enemy, else the player's own); empty for a
  // row without an entry, and no profile for a training flight or a missing picture.
  std::string RemarksDetails(int row) const;
  std::string CraftProfile(int row, bool enemy) const;
  // Said once when a log cannot be shown; empty otherwise.
  const std::string& Failure() const { return failure_; }

 private:
  void LoadLog(int16_t pilot, const char* file);
  void DrawRows();
  void FillMedals(const runtime::VbArray<std::string>& lines, long first);
  std::string MedalPicture(const std::string& medal) const;
  std::vector<std::string> Row(const std::vector<std::string>& f) const;

  AppContext& ctx_;
  Spread spread_ = Spread::kClosed;
  std::vector<std::string> entries_;
  int16_t count_ = 0, logPage_ = 1;
  bool pageUp_ = false, pageDn_ = false, stepped_ = false;
  std::string nation_;
  const runtime::VbArray<std::string>* lines_ = nullptr;
  std::vector<std::vector<std::string>> rows_;
  std::vector<MedalSlot> medals_;
  std::string failure_;
};

}  // namespace drav::pilots
