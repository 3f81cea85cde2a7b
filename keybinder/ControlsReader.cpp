#include "keybinder/ControlsReader.h"

#include <algorithm>
#include <system_error>

#include "platform/runtime/Strings.h"

namespace drav::keys {

namespace {

using dialogs::MsgButtons;
using dialogs::MsgIcon;

void Tell(dialogs::DialogService& d, const std::string& text, MsgIcon icon = MsgIcon::kNone) {
  d.MsgBox(text, MsgButtons::kOk, icon, kTitle);
}

bool Has(const std::vector<Entry>& list, Kind kind, const std::string& id) {
  return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.kind == kind && e.id == id; });
}

// The template's entries of one game mode fitted to controller c: a function the controller has
// keeps it; another becomes an unbound entry on the controller's next input of that kind that the
// mode has no entry for yet, while there is one; hats only when the controller has one.
std::vector<Entry> Adapt(const std::vector<Entry>& templ, const Controller& c) {
  std::vector<Entry> out;
  for (const Entry& t : templ) {
    if (t.kind == Kind::kPov) {
      if (c.povCount > 0) out.push_back(t);
      continue;
    }
    const std::vector<std::string>& names = t.kind == Kind::kAxis ? c.axisNames : c.buttonNames;
    const std::string own = ControllerFunction(c, t.kind, t.id);
    if (!own.empty() && !Has(out, t.kind, own)) {
      Entry e = t;
      e.id = own;
      out.push_back(e);
      continue;
    }
    for (const std::string& n : names) {
      // A name the template binds later keeps its place for that function.
      const bool laterInTemplate = std::any_of(templ.begin(), templ.end(), [&](const Entry& x) {
        return x.kind == t.kind && ControllerFunction(c, x.kind, x.id) == n;
      });
      if (!Has(out, t.kind, n) && !laterInTemplate) {
        out.push_back(BlankEntry(t.kind, n));
        break;
      }
    }
  }
  return out;
}

}  // namespace

std::string ControllerFunction(const Controller& c, Kind kind, const std::string& id) {
  const std::vector<std::string>* names = nullptr;
  std::string alias;
  if (kind == Kind::kAxis) {
    names = &c.axisNames;
    if (id == "Throttle") alias = "Z";
    if (id == "Rudder") alias = "Rz";
    if (id == "Slider") alias = "Slider0";
  } else if (kind == Kind::kButton) {
    names = &c.buttonNames;
  } else {
    return {};
  }
  for (const std::string& n : *names) {
    if (n == id) return id;
    if (!alias.empty() && n == alias) return alias;
  }
  return {};
}

ReadOutcome ReadXcaFile(files::FileSystem& fs, dialogs::DialogService& dialogs, KeysLog& log,
                        const ReadRequest& request, const std::vector<Controller>& connected,
                        Bindings& tables) {
  ReadOutcome out;
  std::string fileName = request.fileName;
  const std::string backup = request.defaultFolder + "\\DRAVBackupKeys.xca";
  const std::string defaults = request.defaultFolder + "\\DefaultKeys.xca";
  auto fail = [&](const std::string& description) {
    log.Write("!!DRAVKEYS Reading " + fs.ShownPath(fileName) + " failed: " + description);
    Tell(dialogs, "ReadXCAFile Module returns error: " + description + " : 0", MsgIcon::kCritical);
    return out;
  };
  // The file's lines read and parsed; the error text when either fails.
  auto readParsed = [&](const std::string& path, ParseResult& parsed) -> std::string {
    files::FileResult<std::vector<std::string>> lines;
    if (request.lines) {
      lines.value = *request.lines;
    } else {
      lines = fs.ReadLines(path);
      if (!lines) return lines.status.Message();
    }
    parsed = ParseControlsFile(lines.value, request.skipDevices);
    return parsed.error;
  };
  ParseResult parsed;
  // The controls file falls back to the backup copy, then to the default copy, when it is
  // missing or cannot be read whole; a damaged one is copied aside first, so that the next save
  // over it loses nothing. Any other file (Retrieve, Reset) is read as it is or not at all.
  const bool fallsBack = !request.lines && runtime::ContainsNoCase(fileName, "DRAVKeys.xca");
  if (fallsBack) {
    struct Step {
      const std::string& path;
      const char *missing, *damaged;
    };
    const Step steps[] = {
        {fileName, "DRAVkeys.xca not found will try to read Backup!", "Will try to read the Backup!"},
        {backup, "DRAVBackupKeys.xca not found will try to read Defaults!", "Will try to read the Defaults!"},
        {defaults, "Fatal Error - Cannot Find a key File - exiting!", nullptr},
    };
    for (const Step& step : steps) {
      const std::string path = step.path;
      if (!fs.FileExists(path)) {
        Tell(dialogs, step.missing);
        if (!step.damaged) {
          out.readFailed = true;
          return out;
        }
        continue;
      }
      fileName = path;
      const std::string error = readParsed(path, parsed);
      if (error.empty()) break;
      if (!step.damaged) {
        out.fileRead = fileName;
        return fail(error);
      }
      std::string text = fs.ShownPath(path) + " cannot be read whole: " + error;
      if (&step == &steps[0]) {
        const std::string aside = path + ".damaged";
        if (fs.CopyFile(path, aside).Ok()) {
          text += " It is kept as " + fs.ShownPath(aside) + ".";
        } else {
          log.Write("!!DRAVKEYS Could not copy " + fs.ShownPath(path) + " aside");
        }
      }
      log.Write("!!DRAVKEYS " + text);
      Tell(dialogs, text + "\r\n" + step.damaged, MsgIcon::kCritical);
    }
  } else if (const std::string error = readParsed(fileName, parsed); !error.empty()) {
    out.fileRead = fileName;
    return fail(error);
  }
  out.fileRead = fileName;

  Bindings scratch = std::move(parsed.bindings);
  out.changesMade = parsed.nameMended;
  // The template device of the default copy takes the first connected controller's name.
  if (!connected.empty()) {
    for (Device& d : scratch.devices)
      if (d.type == kTemplateDevice) d.type = connected.front().dxName;
  }

  log.Write("**DRAVKEYS Checking XCA File Devices... ");
  std::vector<std::size_t> addedJoy;
  for (std::size_t c = 0; c < connected.size(); ++c) {
    const std::string& name = connected[c].dxName;
    log.Write("**DRAVKEYS Checking Connected Device Number " + std::to_string(c + 1) + " DXName:'" + name +
              "'");
    bool found = false;
    for (std::size_t d = 0; d < scratch.devices.size(); ++d) {
      log.Write("**DRAVKEYS File Device " + std::to_string(d + 1) + " in XCA File Name :'" +
                scratch.devices[d].type + "'");
      if (scratch.devices[d].type == name) found = true;
    }
    const bool twin =
        std::find(out.addedDevices.begin(), out.addedDevices.end(), name) != out.addedDevices.end();
    if (twin)
      log.Write("!!DRAVKEYS Connected USB Device " + std::to_string(c + 1) +
                " Duplicated Hardware OEM Name CANNOT BE ADDED! DXName:'" + name + "'");
    if (!found && !twin) {
      log.Write("**DRAVKEYS Device To Add!! : '" + name + "'");
      out.addedDevices.push_back(name);
      addedJoy.push_back(c);
    }
  }

  std::string seen;
  for (std::size_t d = 0; d < scratch.devices.size(); ++d) {
    const std::string& type = scratch.devices[d].type;
    if (runtime::ContainsNoCase(seen, type)) {
      log.Write("!!ERROR DRAVKEYS File Duplicated Device: " + std::to_string(d + 1) + " in XCA File Name :'" +
                type + "'");
      Tell(dialogs,
           "You have duplicated Devices in your Keys file only the first instance will work!\r\n"
           "Suggest you Reset All Controllers and set up again!\r\n"
           "Note this programme will not work correctly with duplicated devices!",
           MsgIcon::kCritical);
    } else {
      seen += type + ";";
    }
  }

  if (!addedJoy.empty()) {
    Device templ;
    bool haveTemplate = false;
    if (auto def = fs.ReadLines(defaults)) {
      ParseResult t = ParseControlsFile(def.value);
      for (const Device& d : t.bindings.devices) {
        if (!haveTemplate && d.type == kTemplateDevice) {
          templ = d;
          haveTemplate = true;
        }
      }
    }
    if (!haveTemplate) log.Write("!!DRAVKEYS The default copy holds no \"Generic Joystick\" device");
    for (std::size_t j : addedJoy) {
      if (scratch.devices.size() >= kMaxDevices) return fail("more than 16 controllers");
      const Controller& c = connected[j];
      scratch.devices.push_back(
          Device{c.dxName, Adapt(templ.player, c), Adapt(templ.m3d, c), Adapt(templ.gunner, c)});
    }
    out.devicesAdded = true;
  }

  tables = std::move(scratch);
  out.loaded = true;
  if (!out.addedDevices.empty() && connected.size() >= 2 && !request.devicesReset) {
    std::string text = "New Controllers found and initialised: \r\n";
    for (const std::string& n : out.addedDevices) text += NameToDisplay(n) + "\r\n";
    Tell(dialogs, text);
  }
  if (!connected.empty()) {
    for (std::size_t d = 0; d < tables.devices.size(); ++d)
      if (tables.devices[d].type == connected.front().dxName) out.deviceNum = static_cast<int>(d + 1);
  }
  return out;
}

bool FileKeysLog::Open(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return writer_.Open(file, files::TextWriter::Mode::kCreate).Ok();
}

void FileKeysLog::Write(const std::string& line) {
  if (writer_.IsOpen() && writer_.WriteLine(line).Ok()) (void)writer_.Flush();
}

}  // namespace drav::keys
