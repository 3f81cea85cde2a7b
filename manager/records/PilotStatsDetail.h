#pragma once
// Shared by the dossier's loader and writer.

#include <span>
#include <stdexcept>
#include <string>

#include "manager/base/ShellVars.h"
#include "manager/records/LineTable.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"

namespace drav::records::detail {

// A dossier or log that cannot be read or written as it stands.
class DossierError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The dossier lines that map one to one onto a program-wide variable of the shell's state, the
// career or the squadron state, in line order: the load reads them, the save writes those that are
// not read-only.
using DossierLine = OwnersLineEntry<ShellFields, PilotFields, SquadronStateFields>;
std::span<const DossierLine> DossierLineTable();

}  // namespace drav::records::detail
