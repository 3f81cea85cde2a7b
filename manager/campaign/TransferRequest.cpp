#include "manager/campaign/TransferRequest.h"

#include "platform/runtime/Convert.h"

namespace drav::campaign {

int16_t TransferRequestStore::WaitDaysOf(float r) {
  return static_cast<int16_t>(runtime::RoundHalfEven(2.0 + 3.0 * static_cast<double>(r)));
}

bool TransferRequestStore::Request(const std::string& squadron, const std::string& quality, float r) {
  if (squadron.empty()) return false;
  s_.AwaitTransfer(squadron, WaitDaysOf(r));
  p_.SetTransferTargetQuality(quality);
  return true;
}

void TransferRequestStore::Retract() {
  s_.GTransferWaitDays = 0;
  s_.GTransferResult = s_.GTransferRequestState = "Null";
  p_.SetTransferTargetQuality("Null");
  s_.GTransferTargetSquadron = "Null";
}

}  // namespace drav::campaign
