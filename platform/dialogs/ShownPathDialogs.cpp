#include "platform/dialogs/ShownPathDialogs.h"

#include <cctype>

namespace drav::dialogs {

namespace {

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Characters no component holds: a line's end, a drive's colon and the marks that close a name.
bool EndsComponent(char c) {
  return c == '\r' || c == '\n' || c == ':' || c == '"' || c == '*' || c == '?' || c == '<' || c == '>' ||
         c == '|';
}
// Where the last component ends besides those; a space may be inside it.
bool EndsLastComponent(char c) {
  return EndsComponent(c) || c == '\t' || c == '\'' || c == '!' || c == ',' || c == ';' || c == '(' ||
         c == ')';
}

bool DriveAt(std::string_view text, std::size_t i) {
  return i + 2 < text.size() && IsLetter(text[i]) && text[i + 1] == ':' && text[i + 2] == '\\' &&
         (i == 0 || !IsWordChar(text[i - 1]));
}

// Without a full stop (or several) that ends the sentence, not the name.
std::size_t BeforeFullStops(std::string_view text, std::size_t from, std::size_t k) {
  while (k > from && text[k - 1] == '.' && (k == text.size() || !IsWordChar(text[k]))) --k;
  return k;
}

// The end of the path that starts with a drive at `start`.
std::size_t PathEnd(std::string_view text, std::size_t start, const PathExists& exists) {
  std::size_t at = start + 3;
  for (;;) {
    // A component followed by a backslash is a folder and may hold spaces.
    std::size_t k = at;
    while (k < text.size() && text[k] != '\\' && !EndsComponent(text[k])) ++k;
    if (k < text.size() && text[k] == '\\') {
      at = k + 1;
      continue;
    }
    std::size_t limit = at;
    while (limit < text.size() && !EndsLastComponent(text[limit])) ++limit;
    // The name up to the first space, or a longer one that exists.
    std::size_t end = at;
    while (end < limit && text[end] != ' ') ++end;
    end = BeforeFullStops(text, at, end);
    for (std::size_t space = end; space < limit; ++space) {
      if (text[space] != ' ') continue;
      std::size_t next = space + 1;
      while (next < limit && text[next] != ' ') ++next;
      const std::size_t candidate = BeforeFullStops(text, at, next);
      if (exists(text.substr(start, candidate - start))) end = candidate;
    }
    return end;
  }
}

}  // namespace

std::string ShowPathsIn(std::string_view text, const PathShower& shown, const PathExists& exists) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (!DriveAt(text, i)) {
      out += text[i++];
      continue;
    }
    const std::size_t end = PathEnd(text, i, exists);
    out += shown(text.substr(i, end - i));
    i = end;
  }
  return out;
}

MsgResult ShownPathDialogs::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                   const std::string& title) {
  return inner_->MsgBox(Shown(text), buttons, icon, Shown(title));
}
DialogAnswer ShownPathDialogs::ShowMessage(DialogKind kind, const std::string& text) {
  return inner_->ShowMessage(kind, Shown(text));
}
DialogAnswer ShownPathDialogs::Confirm(const std::string& text) { return inner_->Confirm(Shown(text)); }
DialogAnswer ShownPathDialogs::DataInput(const std::string& text, const std::string& defaultData) {
  return inner_->DataInput(Shown(text), defaultData);
}
DialogAnswer ShownPathDialogs::ListSelect(const std::string& text, const std::vector<std::string>& entries) {
  return inner_->ListSelect(Shown(text), entries);
}
void ShownPathDialogs::ShowBusy(const std::string& text) { inner_->ShowBusy(Shown(text)); }
void ShownPathDialogs::CloseBusy() { inner_->CloseBusy(); }
void ShownPathDialogs::ShowWait(const std::string& text) { inner_->ShowWait(Shown(text)); }
void ShownPathDialogs::CloseWait() { inner_->CloseWait(); }
void ShownPathDialogs::ShowBusyStep(int step, int steps) { inner_->ShowBusyStep(step, steps); }
void ShownPathDialogs::EndBusySteps() { inner_->EndBusySteps(); }

}  // namespace drav::dialogs
