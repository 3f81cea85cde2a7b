#pragma once
// One settings INI file as its lines, read and written by the store itself so that nothing of it
// is lost: a line that is not changed is written back byte for byte (comments, blank lines, a
// UTF-8 byte order mark, bytes that are not UTF-8, the line ends). Values and names are read and
// written with QSettings' escapes, so files of either reader stay readable by the other; a value
// ends at its line's end, quoted or not. Section and key names match without regard to case;
// the first in file order is the one used. What the reader could not take as written is listed
// as a problem with its line number.

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drav::settings {

class IniDocument {
 public:
  IniDocument() = default;
  static IniDocument Parse(std::string_view bytes);
  std::string Serialize() const;

  // Damage found by Parse ("line 4: ..."), in line order; empty when the file reads whole.
  const std::vector<std::string>& Problems() const { return problems_; }
  // The document as it will be written, with the damage mended: sections that repeat are merged
  // into the first, a key that repeats keeps its first value, lines that are none of section,
  // entry, comment or blank are left out, and an unclosed quote is closed at the line's end.
  void Mend();

  std::optional<QString> Get(const QString& section, const QString& key) const;
  void Set(const QString& section, const QString& key, const QString& value);
  bool Remove(const QString& section, const QString& key);
  bool RemoveSection(const QString& section);
  bool HasSection(const QString& section) const;
  // Key names as first spelled, in file order (a key of a repeated section once).
  std::vector<QString> Keys(const QString& section) const;

 private:
  enum class Kind { kOther, kHeader, kEntry, kBad };
  struct Line {
    QByteArray raw;  // as in the file, without its line end (shared, so a copy of a document is cheap)
    Kind kind = Kind::kOther;
    int section = -1;  // index into sections_; -1 before the first header
    QString key;
    QString value;
    std::string rawKey;  // the key as written, kept when only the value changes
    bool rewrite = false;
    bool removed = false;
  };
  struct Section {
    QString name;
    int header = -1;  // its first header line
    // Deleted whole: left out when written, and taken up again in its place by the next value
    // saved into it, so that a section rebuilt from scratch keeps its place and its layout.
    bool deleted = false;
  };

  int FindSection(const QString& name, bool deleted = false) const;
  bool Written(const Line& l) const;
  int FindEntry(const QString& section, const QString& key) const;

  std::vector<Line> lines_;
  std::vector<Section> sections_;
  std::vector<std::string> problems_;
  bool bom_ = false;
  std::string eol_ = "\n";
};

// QSettings' escapes of INI names and values (UTF-8).
std::string IniEscapedKey(const QString& key);
std::string IniEscapedValue(const QString& value);

}  // namespace drav::settings
