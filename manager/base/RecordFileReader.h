#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "manager/base/FileUnscrambler.h"
#include "manager/base/LineScrambler.h"
#include "platform/files/TextStream.h"

namespace drav {

struct AppContext;

// How a reader reports a damaged or missing record file.
struct RecordFailureReport {
  enum class Form {
    kPlain,    // critical box with the EOR check, then a box with path, count and lines per record
    kFatal,    // run-log line and GCriticalFileError first, then the plain boxes and a third box
    kWarning,  // two boxes without icon (news files)
  };
  Form form = Form::kPlain;
  // Text in front of the EOR-check line, such as "Nations File Error EOR Check = ".
  std::string prefix;
  std::string counterLabel = " Record Number ";
  // The record number shown; the reader's current record when not given.
  std::optional<int> recordNumber;
  // Fatal form: the run-log text in front of the EOR-check line (begins "!!!! FATAL ERROR!: ").
  std::string fatalLogText;
  // Fatal form: the third box's text in front of the path.
  std::string fatalMessage = " Fatal error reading file : ";

  static RecordFailureReport Plain(std::string prefix);
  // subjectPrefix such as "Aces Data File Error EOR Check = "; the run-log line names component
  // and procedure: "!!!! FATAL ERROR!: <component> <procedure> : <logText>".
  static RecordFailureReport Fatal(std::string prefix, std::string_view component, std::string_view procedure,
                                   std::string_view logText = "File Error EOR Check = ");
  static RecordFailureReport Warning(std::string prefix);
};

enum class RecordRead {
  kDone,       // a whole record is in the buffer
  kEndOfData,  // a line "EOF" stood where a record line should be; the file's data ends there
  kFailed,     // the file could not be read on; report it
};

struct RecordReadOptions {
  // A line "EOF" in a record ends the file's data: nothing after it is read as a record, even when
  // the count promises more. Off only for a file whose fields may hold the text "EOF".
  bool watchEOF = true;
  // Called after every line and after every record (the long squadron readers keep the screen
  // alive this way).
  std::function<void()> yield;
};

// Reads one record file, plain or scrambled, record by record in file order.
//
// Plain file: line 1 the record count, line 2 the lines per record L, then the records of L lines
// each, the last line of every record "EOR". Scrambled file: a marker line first, then count, L and
// records, every line scrambled; record lines reverse the key after them, header lines do not.
//
// Each reader owns its line buffer and scrambler state, so readers never disturb each other; the
// record just read and the lines-per-record text are mirrored into GRecordLines and
// GRecordLinesPerRecord, which other code reads. Every failure (missing file, unreadable or
// over-long line, a file over kMaxDataFileBytes, a damaged scrambled line, a header that is no
// 16-bit number, a refused marker line, a file that ends early) leaves the reader failed; the
// caller then calls ReportFailure. Nothing throws.
class RecordFileReader {
 public:
  explicit RecordFileReader(AppContext& ctx);
  ~RecordFileReader();
  RecordFileReader(const RecordFileReader&) = delete;
  RecordFileReader& operator=(const RecordFileReader&) = delete;

  // `path` as the manager builds it (backslashes). `baseName` selects a scrambled file's key.
  // True when the header was read; Count() and LinesPerRecord() are then valid.
  bool Open(std::string_view path, bool scrambled, std::string_view baseName = {});
  int16_t Count() const { return count_; }
  int16_t LinesPerRecord() const { return linesPerRecord_; }

  // Reads the next record into the buffer (fields 0 .. L-1).
  RecordRead ReadRecord(const RecordReadOptions& options = {});
  // Field k (0-based) of the record just read; empty beyond the record.
  const std::string& Field(int k) const;
  const std::vector<std::string>& Lines() const;
  // The record's last line is exactly "EOR"; remembers that line for the failure report.
  bool RecordEndsWell();
  // The next line on its own (unscrambled, the key reversed after it as for a record line), for
  // readers that take the rest of a file whole. False at the end, on a failure, and after a line
  // "EOF" was read (what follows it is no data of this file).
  bool ReadLine(std::string& line);

  void Close();
  // Shows the failure report, then abandons the file.
  void ReportFailure(const RecordFailureReport& report);

  bool Failed() const { return failed_; }
  // The marker line of a scrambled file did not unscramble to the marker text (or not at all).
  bool Refused() const { return refused_; }
  int RecordNumber() const { return recordNumber_; }
  const std::string& Path() const { return path_; }
  const std::string& CountText() const { return countText_; }
  const std::string& EorCheckLine() const { return eorCheckLine_; }

 private:
  bool ReadRawLine(std::string& line, bool recordLine);
  // The next line, unscrambled, as `text`: a view into the file's bytes (a plain file in memory)
  // or into `out`. On a failure `out` holds what the line held as read.
  bool TakeLine(std::string_view& text, std::string& out, bool recordLine);
  // A line as read, unscrambled into `out` (scrambled) or as it stands (plain), as `text`.
  bool Unscramble(std::string_view raw, std::string_view& text, std::string& out, bool recordLine);
  // Up to `count` lines of a file unscrambled whole, stopping at the first that fails; `failed` is
  // then what that line's field shows: the line as it stands when it is damaged, else empty.
  std::size_t TakeUnscrambled(std::string_view* lines, std::size_t count, std::string_view& failed,
                              bool& damaged);
  // A record cut short at line `last` (a failure or "EOF") keeps the last record's later fields.
  void KeepLaterFields(std::size_t last);
  // Copies into GRecordLines what this reader lent it, before the text lent changes or goes.
  void TakeBackLent();
  bool Fail();

  AppContext& ctx_;
  drav::files::TextReader stream_;
  ScramblerState scrambler_;
  bool open_ = false;
  bool endOfData_ = false;
  bool damagedLine_ = false;  // a scrambled line was not what the scrambler writes
  bool scrambled_ = false;
  // A scrambled file in memory is unscrambled whole at open: its lines come from `whole_`.
  bool unscrambled_ = false;
  // A file in memory: a record's lines are views into the file's bytes (plain) or into its text
  // unscrambled whole, copied into its fields only when asked for. Otherwise each line is written
  // into its field as it is read.
  bool inPlace_ = false;
  bool failed_ = false;
  bool refused_ = false;
  std::string path_;
  std::string countText_;
  // This file's lines-per-record line once read; the report shows it even when a reader called in
  // between has put its own file's text into GRecordLinesPerRecord.
  std::optional<std::string> linesPerRecordText_;
  std::string eorCheckLine_;
  int16_t count_ = 0;
  int16_t linesPerRecord_ = 0;
  int recordNumber_ = 0;
  std::vector<std::string_view> views_;  // the record's lines
  std::vector<std::string_view> fresh_;  // a record's lines as taken from the file in one run
  // The record's fields. In place, bank 0 holds a field once it is asked for (copiedAt_ tells of
  // which record). Otherwise the records fill the two banks by turns, so that GRecordLines may go
  // on viewing the last record's fields while the next record is read.
  mutable std::vector<std::string> banks_[2];
  int bank_ = 0;
  mutable std::vector<int> copiedAt_;
  std::shared_ptr<const UnscrambledFile> whole_;
  std::string_view wholeBytes_;               // the file's bytes, which whole_'s lines index
  std::size_t nextLine_ = 0;                  // whole_'s next line
  std::string raw_;                           // a streamed scrambled line before it is unscrambled
  std::string reversedKey_;                   // the scrambler's key the other way round
  const std::string* key_ = &scrambler_.Key;  // the key for the next line: the key or reversedKey_
};

}  // namespace drav
