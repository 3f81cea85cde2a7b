#include "keybinder/ControlsFile.h"

#include <array>
#include <cctype>
#include <charconv>

#include "platform/runtime/Strings.h"

namespace drav::keys {

namespace {

using runtime::ContainsNoCase;

// One attribute of a binding line: its name, the entry field it carries, and whether the writer
// leaves it out for this entry.
struct AttributeRow {
  const char* name;
  std::string Entry::*field;
  bool (*omit)(const Entry&);
};

bool Never(const Entry&) { return false; }
bool NoMod(const Entry& e) { return e.mod.empty(); }
// The repeat count is compared as text, as the file has always been written.
bool NoRepeat(const Entry& e) { return !(e.repCnt > std::string("0")); }

struct KindRow {
  Kind kind;
  const char* element;
  std::vector<AttributeRow> attributes;
};

const std::vector<KindRow>& KindTable() {
  static const std::vector<KindRow> rows = {
      {Kind::kKey,
       "Key",
       {{"ID", &Entry::id, Never},
        {"Mod", &Entry::mod, NoMod},
        {"Action", &Entry::action, Never},
        {"FriendlyDesc", &Entry::desc, Never},
        {"Category", &Entry::category, Never},
        {"O4Use", &Entry::o4Use, Never}}},
      {Kind::kButton,
       "Button",
       {{"ID", &Entry::id, Never},
        {"Action", &Entry::action, Never},
        {"RepCnt", &Entry::repCnt, NoRepeat},
        {"FriendlyDesc", &Entry::desc, Never},
        {"Category", &Entry::category, Never},
        {"O4Use", &Entry::o4Use, Never}}},
      {Kind::kAxis,
       "Axis",
       {{"ID", &Entry::id, Never},
        {"Action", &Entry::action, Never},
        {"Scale", &Entry::scale, Never},
        {"Nullzone", &Entry::nullzone, Never},
        {"FriendlyDesc", &Entry::desc, Never},
        {"Category", &Entry::category, Never},
        {"O4Use", &Entry::o4Use, Never}}},
      {Kind::kPov,
       "Pov",
       {{"ID", &Entry::id, Never},
        {"Action", &Entry::action, Never},
        {"FriendlyDesc", &Entry::desc, Never},
        {"Category", &Entry::category, Never},
        {"O4Use", &Entry::o4Use, Never}}},
  };
  return rows;
}

const KindRow* RowOf(Kind kind) {
  for (const KindRow& r : KindTable())
    if (r.kind == kind) return &r;
  return nullptr;
}

// The file's sections: which game modes each device has, in order, and which kinds each keeps.
struct ModeRow {
  const char* name;
  std::vector<Entry> Bindings::*keyboard;  // null: controllers only
  std::vector<Entry> Device::*controller;  // null: keyboard only
  std::vector<Kind> keyboardKinds, controllerKinds;
};

const std::array<ModeRow, 3>& ModeTable() {
  static const std::array<ModeRow, 3> rows = {{
      {"Player",
       &Bindings::keyboardPlayer,
       &Device::player,
       {Kind::kKey},
       {Kind::kAxis, Kind::kButton, Kind::kPov}},
      {"M3DViewer", &Bindings::keyboardM3D, &Device::m3d, {Kind::kKey}, {Kind::kButton, Kind::kPov}},
      {"Gunner", nullptr, &Device::gunner, {}, {Kind::kAxis}},
  }};
  return rows;
}

std::string ModeLine(const char* name) { return std::string("<GameMode Name=\"") + name + "\">"; }

bool Takes(const std::vector<Kind>& kinds, Kind k) {
  for (Kind x : kinds)
    if (x == k) return true;
  return false;
}

// An entity reference starting at `at` ("&#038;", "&quot;"): its length, 0 when there is none.
std::size_t EntityLength(std::string_view s, std::size_t at) {
  std::size_t i = at + 1;
  while (i < s.size() && i - at < 10 && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '#')) ++i;
  return (i < s.size() && s[i] == ';' && i > at + 1) ? i - at + 1 : 0;
}

}  // namespace

const char* KindWord(Kind kind) {
  const KindRow* r = RowOf(kind);
  return r ? r->element : "";
}

Kind KindFromWord(std::string_view word) {
  for (const KindRow& r : KindTable())
    if (word == r.element) return r.kind;
  return Kind::kNone;
}

std::string JoinedEntry(const Entry& e) {
  const KindRow* r = RowOf(e.kind);
  if (!r) return {};
  std::string s = r->element;
  for (const AttributeRow& a : r->attributes) s += ";" + e.*a.field;
  return s;
}

Entry BlankEntry(Kind kind, std::string id) {
  Entry e;
  e.kind = kind;
  e.id = std::move(id);
  return e;
}

std::string NameToXml(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '&' && EntityLength(text, i) == 0) {
      out += "&#038;";
    } else if (static_cast<unsigned char>(c) == 174) {
      out += "&#0174;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

std::string NameToDisplay(std::string_view text) { return UnescapeAttribute(text); }

std::string EscapeAttribute(std::string_view text) { return runtime::EscapeXmlAttribute(text); }

std::string UnescapeAttribute(std::string_view text) {
  static const std::array<std::pair<std::string_view, char>, 5> named = {
      {{"amp", '&'}, {"quot", '"'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}}};
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t n = text[i] == '&' ? EntityLength(text, i) : 0;
    if (n == 0) {
      out += text[i];
      continue;
    }
    std::string_view body = text.substr(i + 1, n - 2);
    bool done = false;
    if (body.size() > 1 && body[0] == '#') {
      const bool hex = body[1] == 'x' || body[1] == 'X';
      std::string_view digits = body.substr(hex ? 2 : 1);
      unsigned code = 0;
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      if (ec == std::errc() && end == digits.data() + digits.size() && code > 0) {
        out += code <= 255 ? static_cast<char>(code) : '?';
        done = true;
      }
    } else {
      for (const auto& [name, c] : named) {
        if (runtime::EqualsNoCase(body, name)) {
          out += c;
          done = true;
        }
      }
    }
    if (!done) out.append(text.substr(i, n));
    i += n - 1;
  }
  return out;
}

std::string BindingLine(const Entry& e) {
  const KindRow* r = RowOf(e.kind);
  if (!r) return {};
  std::string line = std::string("<") + r->element;
  for (const AttributeRow& a : r->attributes) {
    if (a.omit(e)) continue;
    std::string value = e.*a.field;
    if (a.field == &Entry::o4Use) value = value == "O4Use=y" ? "y" : "n";
    line += std::string(" ") + a.name + "=\"" + EscapeAttribute(value) + "\"";
  }
  return line + "/>";
}

Entry DecodeBindingLine(std::string_view line) {
  Entry e;
  std::size_t at = line.find('<');
  if (at == std::string_view::npos) return e;
  std::size_t nameEnd = at + 1;
  while (nameEnd < line.size() && std::isalpha(static_cast<unsigned char>(line[nameEnd]))) ++nameEnd;
  const std::string element(line.substr(at + 1, nameEnd - at - 1));
  const KindRow* row = nullptr;
  for (const KindRow& r : KindTable())
    if (runtime::EqualsNoCase(element, r.element)) row = &r;
  if (!row) return e;
  e.kind = row->kind;
  bool hasId = false;
  std::size_t i = nameEnd;
  for (;;) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t eq = line.find('=', i);
    if (eq == std::string_view::npos || eq + 1 >= line.size() || line[eq + 1] != '"') break;
    const std::size_t close = line.find('"', eq + 2);
    if (close == std::string_view::npos) break;
    const std::string_view name = line.substr(i, eq - i);
    const std::string value = UnescapeAttribute(line.substr(eq + 2, close - eq - 2));
    i = close + 1;
    // The manager once wrote the use flag as P4Use; both spellings are read as one.
    if (name == "O4Use" || name == "P4Use") {
      e.o4Use = "O4Use=" + value;
      continue;
    }
    for (const AttributeRow& a : row->attributes) {
      if (name == a.name) {
        e.*a.field = value;
        if (a.field == &Entry::id) hasId = true;
      }
    }
  }
  if (!hasId) return Entry{};
  if (e.kind == Kind::kButton && e.repCnt.empty()) e.repCnt = "0";
  return e;
}

WriteResult WriteControlsFile(const Bindings& b) {
  WriteResult w;
  auto& out = w.lines;
  auto entries = [&out](const std::vector<Entry>& list) {
    for (const Entry& e : list) out.push_back(std::string(12, ' ') + BindingLine(e));
  };
  out.push_back("<Mappings>");
  out.push_back("    <Device Type=\"Keyboard\">");
  for (const ModeRow& m : ModeTable()) {
    if (!m.keyboard) continue;
    out.push_back("        " + ModeLine(m.name));
    entries(b.*m.keyboard);
    out.push_back("        </GameMode>");
  }
  out.push_back("    </Device>");
  for (const Device& d : b.devices) {
    out.push_back("    <Device Type=\"" + d.type + "\">");
    for (const ModeRow& m : ModeTable()) {
      out.push_back("        " + ModeLine(m.name));
      entries(d.*m.controller);
      out.push_back("        </GameMode>");
    }
    out.push_back("    </Device>");
  }
  out.push_back("</Mappings>");
  if (out.size() > kMaxFileLines) {
    w.error = "The bindings need " + std::to_string(out.size()) + " lines; the controls file holds at most " +
              std::to_string(kMaxFileLines) + ".";
  }
  return w;
}

ParseResult ParseControlsFile(const std::vector<std::string>& lines, bool skipDevices) {
  ParseResult p;
  std::size_t start = 0;
  while (start < lines.size() && start < kMappingsSearchLines &&
         lines[start].find("<Mappings>") == std::string::npos)
    ++start;
  if (start >= lines.size() || start >= kMappingsSearchLines) {
    p.error = "The <Mappings> line was not found.";
    return p;
  }
  bool inKeyboard = false;
  const ModeRow* keyboardMode = nullptr;
  Device* device = nullptr;
  const ModeRow* deviceMode = nullptr;
  const std::size_t end = std::min(lines.size(), start + 1 + kMaxFileLines);
  for (std::size_t n = start + 1; n < end; ++n) {
    const std::string& l = lines[n];
    if (ContainsNoCase(l, "<Device Type=\"Keyboard\">")) {
      inKeyboard = true;
    } else if (ContainsNoCase(l, "<Device Type=")) {
      std::size_t open = l.find('"');
      std::size_t close = open == std::string::npos ? open : l.find('"', open + 1);
      std::string raw = close == std::string::npos ? std::string() : l.substr(open + 1, close - open - 1);
      std::string name = NameToXml(runtime::Trim(raw));
      if (name != raw) p.nameMended = true;
      device = nullptr;
      deviceMode = nullptr;
      if (!skipDevices) {
        if (p.bindings.devices.size() >= kMaxDevices) {
          p.error = "The file lists more than " + std::to_string(kMaxDevices) + " controllers.";
          return p;
        }
        p.bindings.devices.push_back(Device{name, {}, {}, {}});
        device = &p.bindings.devices.back();
      }
    }
    for (const ModeRow& m : ModeTable()) {
      if (!ContainsNoCase(l, ModeLine(m.name))) continue;
      if (inKeyboard && m.keyboard) keyboardMode = &m;
      if (!inKeyboard && device) deviceMode = &m;
    }
    if (ContainsNoCase(l, "</GameMode>")) {
      if (inKeyboard) keyboardMode = nullptr;
      deviceMode = nullptr;
    }
    if (ContainsNoCase(l, "</Device>")) {
      if (inKeyboard) {
        inKeyboard = false;
      } else {
        device = nullptr;
      }
    }
    if (ContainsNoCase(l, "/Mappings")) break;
    const Entry e = DecodeBindingLine(l);
    if (e.kind == Kind::kNone) continue;
    std::vector<Entry>* target = nullptr;
    if (inKeyboard && keyboardMode && Takes(keyboardMode->keyboardKinds, e.kind))
      target = &(p.bindings.*keyboardMode->keyboard);
    else if (!inKeyboard && device && deviceMode && Takes(deviceMode->controllerKinds, e.kind))
      target = &(*device.*deviceMode->controller);
    if (!target) continue;
    if (target->size() >= kMaxModeEntries) {
      p.error = "A game mode holds more than " + std::to_string(kMaxModeEntries) + " bindings.";
      return p;
    }
    target->push_back(e);
  }
  return p;
}

}  // namespace drav::keys
