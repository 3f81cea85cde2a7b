#pragma once
// Shared by the dossier's loader and writer.

#include <stdexcept>
#include <string>

namespace drav::records::detail {

// A dossier or log that cannot be read or written as it stands.
class DossierError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether a squadron member's status takes him off the squadron's strength.
bool MemberLeftStrength(const std::string& status);

}  // namespace drav::records::detail
