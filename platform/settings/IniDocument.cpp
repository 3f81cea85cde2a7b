#include "platform/settings/IniDocument.h"

#include <QStringDecoder>
#include <algorithm>

#include "platform/files/Win1252.h"

namespace drav::settings {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr const char* kHexDigits = "0123456789ABCDEF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A line's text: UTF-8 as QSettings writes it; a line that is not valid UTF-8 was written by hand
// in the manager's own code page, and is read in it rather than losing its bytes.
QString Decode(std::string_view bytes) {
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (utf8.hasError()) return files::ToQString(bytes);
  return text;
}

std::string Win(const QString& s) { return files::FromQString(s); }

int HexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// "%XX" and "%UXXXX" escapes; a backslash stands for the "/" QSettings uses inside names.
QString UnescapeKey(const QString& raw) {
  QString out;
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const QChar c = raw[i];
    if (c == '\\') {
      out += '/';
      continue;
    }
    if (c == '%') {
      const int width = (i + 1 < raw.size() && raw[i + 1] == 'U') ? 4 : 2;
      const qsizetype from = i + 1 + (width == 4 ? 1 : 0);
      int code = 0;
      bool ok = from + width <= raw.size();
      for (qsizetype k = 0; ok && k < width; ++k) {
        const int h = HexValue(raw[from + k]);
        ok = h >= 0;
        code = code * 16 + h;
      }
      if (ok) {
        out += QChar(static_cast<char16_t>(code));
        i = from + width - 1;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// QSettings' value text: quotes group, backslash escapes, ";" outside quotes begins a comment. The
// value ends with its line: `unclosed` tells that a quote was still open there.
QString UnescapeValue(const QString& raw, bool& unclosed) {
  unclosed = false;
  // Most values hold nothing to undo; long ones are taken whole.
  const auto special = [](QChar c) { return c == '"' || c == '\\' || c == ';'; };
  if (!raw.startsWith('@') && std::none_of(raw.begin(), raw.end(), special)) return raw;
  QString out;
  qsizetype keep = 0;  // blanks outside quotes at the end are not part of the value
  bool quoted = false;
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const QChar c = raw[i];
    if (c == '"') {
      quoted = !quoted;
      keep = out.size();
      continue;
    }
    if (!quoted && c == ';') break;
    if (c == '\\' && i + 1 < raw.size()) {
      const QChar e = raw[++i];
      switch (e.unicode()) {
        case 'a':
          out += '\a';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'v':
          out += '\v';
          break;
        case 'x': {
          int code = 0;
          while (i + 1 < raw.size() && HexValue(raw[i + 1]) >= 0)
            code = (code * 16 + HexValue(raw[++i])) & 0xFFFF;
          out += QChar(static_cast<char16_t>(code));
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            int code = e.unicode() - '0';
            for (int k = 0; k < 2 && i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7'; ++k)
              code = code * 8 + (raw[++i].unicode() - '0');
            out += QChar(static_cast<char16_t>(code));
          } else {
            out += e;  // \" \' \? \\ and any other character stand for themselves
          }
      }
      keep = out.size();
      continue;
    }
    out += c;
    if (quoted || !(c == ' ' || c == '\t')) keep = out.size();
  }
  unclosed = quoted;
  out.truncate(keep);
  if (out.startsWith(QLatin1String("@@"))) return out.mid(1);
  if (out == QLatin1String("@Invalid()")) return {};
  if (out.startsWith(QLatin1String("@ByteArray(")) && out.endsWith(')')) return out.mid(11, out.size() - 12);
  return out;
}

bool IsHexDigit(char16_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string HexEscape(char16_t c) {
  std::string out = "\\x";
  bool started = false;
  for (int shift = 12; shift >= 0; shift -= 4) {
    const int h = (c >> shift) & 0xF;
    if (h == 0 && !started && shift > 0) continue;
    started = true;
    out += static_cast<char>(std::tolower(kHexDigits[h]));
  }
  return out;
}

std::string HeaderText(const QString& name) {
  if (name.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return "[%General]";
  return "[" + IniEscapedKey(name) + "]";
}

}  // namespace

std::string IniEscapedKey(const QString& key) {
  std::string out;
  for (const QChar qc : key) {
    const char16_t c = qc.unicode();
    if (c == '/') {
      out += '\\';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.') {
      out += static_cast<char>(c);
    } else if (c <= 0xFF) {
      out += '%';
      out += kHexDigits[c / 16];
      out += kHexDigits[c % 16];
    } else {
      out += "%U";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(c >> shift) & 0xF];
    }
  }
  return out;
}

std::string IniEscapedValue(const QString& text) {
  const QString value = text.startsWith('@') ? "@" + text : text;
  std::string out;
  bool needsQuotes = false;
  bool escapeNextIfDigit = false;
  for (const QChar qc : value) {
    const char16_t c = qc.unicode();
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    if (escapeNextIfDigit && IsHexDigit(c)) {
      out += HexEscape(c);
      continue;
    }
    escapeNextIfDigit = false;
    switch (c) {
      case 0:
        out += "\\0";
        escapeNextIfDigit = true;
        break;
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      case '"':
      case '\\':
        out += '\\';
        out += static_cast<char>(c);
        break;
      default:
        if (c <= 0x1F) {
          out += HexEscape(c);
          escapeNextIfDigit = true;
        } else if (c < 0x80) {
          out += static_cast<char>(c);
        } else {
          out += QString(qc).toUtf8().toStdString();
        }
    }
  }
  if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = '"' + out + '"';
  return out;
}

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument d;
  if (bytes.substr(0, kBom.size()) == kBom) {
    d.bom_ = true;
    bytes.remove_prefix(kBom.size());
  }
  std::size_t start = 0;
  int number = 0;
  bool firstEnd = true;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    std::string_view raw =
        bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Every carriage return before the line feed belongs to the line end: one kept with the text
    // would be written before the file's own line end and lost one at a time, save after save.
    while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (end != std::string_view::npos && firstEnd) {
      d.eol_ = end > start && bytes[end - 1] == '\r' ? "\r\n" : "\n";
      firstEnd = false;
    }
    ++number;
    const auto problem = [&d, number](const std::string& what) {
      d.problems_.push_back("line " + std::to_string(number) + ": " + what);
    };

    Line line;
    line.raw = QByteArray(raw.data(), static_cast<qsizetype>(raw.size()));
    line.section = d.sections_.empty() ? -1 : static_cast<int>(d.sections_.size()) - 1;
    const std::string_view t = Trim(raw);
    if (t.empty() || t.front() == ';' || t.front() == '#') {
      line.kind = Kind::kOther;
    } else if (t.front() == '[') {
      const std::size_t close = t.find(']');
      if (close == std::string_view::npos) {
        line.kind = Kind::kBad;
        problem("a section name without its closing \"]\"");
      } else {
        QString name = UnescapeKey(Decode(t.substr(1, close - 1)));
        if (name == QLatin1String("%General")) name = QStringLiteral("General");
        if (const int first = d.FindSection(name); first >= 0)
          problem("the section [" + Win(name) + "] again (first on line " +
                  std::to_string(d.sections_[static_cast<std::size_t>(first)].header + 1) +
                  "); the two are read as one");
        line.kind = Kind::kHeader;
        line.section = static_cast<int>(d.sections_.size());
        d.sections_.push_back({name, static_cast<int>(d.lines_.size())});
      }
    } else if (const std::size_t eq = t.find('=');
               eq == std::string_view::npos || Trim(t.substr(0, eq)).empty()) {
      line.kind = Kind::kBad;
      problem(eq == std::string_view::npos ? "neither a section, an entry nor a comment"
                                           : "a value without a key");
    } else {
      line.kind = Kind::kEntry;
      line.rawKey = std::string(Trim(t.substr(0, eq)));
      line.key = UnescapeKey(Decode(line.rawKey));
      bool unclosed = false;
      line.value = UnescapeValue(Decode(Trim(t.substr(eq + 1))), unclosed);
      const QString section =
          line.section >= 0 ? d.sections_[static_cast<std::size_t>(line.section)].name : QString();
      if (unclosed) {
        line.rewrite = true;
        problem("the quote that opens the value of " + Win(line.key) +
                " is not closed; the value is read to the line's end");
      }
      if (const int first = d.FindEntry(section, line.key); first >= 0 && line.section >= 0)
        problem("the key " + Win(line.key) + " of [" + Win(section) + "] again (first on line " +
                std::to_string(first + 1) + "); the first value is used");
    }
    d.lines_.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return d;
}

int IniDocument::FindSection(const QString& name, bool deleted) const {
  for (std::size_t s = 0; s < sections_.size(); ++s)
    if (!lines_[static_cast<std::size_t>(sections_[s].header)].removed && sections_[s].deleted == deleted &&
        sections_[s].name.compare(name, Qt::CaseInsensitive) == 0)
      return static_cast<int>(s);
  return -1;
}

bool IniDocument::Written(const Line& l) const {
  return !l.removed && (l.section < 0 || !sections_[static_cast<std::size_t>(l.section)].deleted);
}

int IniDocument::FindEntry(const QString& section, const QString& key) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (l.kind != Kind::kEntry || l.removed || l.section < 0) continue;
    if (sections_[static_cast<std::size_t>(l.section)].name.compare(section, Qt::CaseInsensitive) == 0 &&
        l.key.compare(key, Qt::CaseInsensitive) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

void IniDocument::Mend() {
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const int first = FindSection(sections_[s].name);
    if (first < 0 || first == static_cast<int>(s)) continue;
    lines_[static_cast<std::size_t>(sections_[s].header)].removed = true;
    for (Line& l : lines_)
      if (l.section == static_cast<int>(s)) l.section = first;
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line& l = lines_[i];
    if (l.kind == Kind::kBad) l.removed = true;
    if (l.kind != Kind::kEntry || l.removed || l.section < 0) continue;
    if (FindEntry(sections_[static_cast<std::size_t>(l.section)].name, l.key) != static_cast<int>(i))
      l.removed = true;
  }
}

std::string IniDocument::Serialize() const {
  std::string out = bom_ ? std::string(kBom) : std::string();
  std::size_t size = 0;
  for (const Line& l : lines_) size += static_cast<std::size_t>(l.raw.size()) + eol_.size();
  out.reserve(size + size / 8);
  auto put = [&](const Line& l) {
    if (!Written(l)) return;
    if (l.rewrite)
      out += l.rawKey + "=" + IniEscapedValue(l.value);
    else
      out.append(l.raw.constData(), static_cast<std::size_t>(l.raw.size()));
    out += eol_;
  };
  for (const Line& l : lines_)
    if (l.section < 0) put(l);
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const Line& header = lines_[static_cast<std::size_t>(sections_[s].header)];
    if (header.removed) continue;
    put(header);
    for (const Line& l : lines_)
      if (l.section == static_cast<int>(s) && &l != &header) put(l);
  }
  // A first line that itself begins with a byte order mark (once a later line, before the lines
  // a mend left out) would lose it to the reader as the file's own: the file is given one.
  if (!bom_ && std::string_view(out).substr(0, kBom.size()) == kBom) out.insert(0, kBom);
  return out;
}

std::optional<QString> IniDocument::Get(const QString& section, const QString& key) const {
  const int i = FindEntry(section, key);
  if (i < 0) return std::nullopt;
  return lines_[static_cast<std::size_t>(i)].value;
}

void IniDocument::Set(const QString& section, const QString& key, const QString& value) {
  if (const int i = FindEntry(section, key); i >= 0) {
    Line& l = lines_[static_cast<std::size_t>(i)];
    l.value = value;
    l.rewrite = true;
    return;
  }
  int s = FindSection(section);
  if (s < 0) s = FindSection(section, true);
  if (s >= 0) {
    sections_[static_cast<std::size_t>(s)].deleted = false;
  } else {
    // A blank line before a new section, as QSettings lays its files out.
    const auto last =
        std::find_if(lines_.rbegin(), lines_.rend(), [this](const Line& l) { return Written(l); });
    if (last != lines_.rend() &&
        !Trim(std::string_view(last->raw.constData(), static_cast<std::size_t>(last->raw.size()))).empty()) {
      Line blank;
      blank.section = last->section;
      lines_.push_back(blank);
    }
    s = static_cast<int>(sections_.size());
    sections_.push_back({section, static_cast<int>(lines_.size())});
    Line header;
    header.kind = Kind::kHeader;
    header.section = s;
    header.raw = QByteArray::fromStdString(HeaderText(section));
    lines_.push_back(std::move(header));
  }
  // After the section's last entry, so that a blank line closing the section stays last.
  std::size_t at = static_cast<std::size_t>(sections_[static_cast<std::size_t>(s)].header);
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].section == s && lines_[i].kind == Kind::kEntry && !lines_[i].removed) at = i;
  Line entry;
  entry.kind = Kind::kEntry;
  entry.section = s;
  entry.key = key;
  entry.rawKey = IniEscapedKey(key);
  entry.value = value;
  entry.rewrite = true;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at + 1), std::move(entry));
  for (Section& sec : sections_)
    if (sec.header > static_cast<int>(at)) ++sec.header;
}

bool IniDocument::Remove(const QString& section, const QString& key) {
  bool any = false;
  for (int i = FindEntry(section, key); i >= 0; i = FindEntry(section, key)) {
    lines_[static_cast<std::size_t>(i)].removed = true;
    any = true;
  }
  return any;
}

bool IniDocument::HasSection(const QString& section) const { return FindSection(section) >= 0; }

bool IniDocument::RemoveSection(const QString& section) {
  bool any = false;
  for (int s = FindSection(section); s >= 0; s = FindSection(section)) {
    for (Line& l : lines_)
      if (l.section == s && l.kind == Kind::kEntry) l.removed = true;
    sections_[static_cast<std::size_t>(s)].deleted = true;
    any = true;
  }
  return any;
}

std::vector<QString> IniDocument::Keys(const QString& section) const {
  std::vector<QString> keys;
  for (const Line& l : lines_) {
    if (l.kind != Kind::kEntry || l.removed || l.section < 0 ||
        sections_[static_cast<std::size_t>(l.section)].name.compare(section, Qt::CaseInsensitive) != 0)
      continue;
    if (std::none_of(keys.begin(), keys.end(),
                     [&l](const QString& k) { return k.compare(l.key, Qt::CaseInsensitive) == 0; }))
      keys.push_back(l.key);
  }
  return keys;
}

}  // namespace drav::settings
