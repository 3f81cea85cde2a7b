#include "manager/campaign/TransferRequest.h"

#include "platform/runtime/Convert.h"

namespace drav::campaign {

int16_t TransferRequestStore::WaitDaysOf(float r) {
  return static_cast<int16_t>(runtime::RoundHalfEven(2.0 + 3.0 * static_cast<double>(r)));
}

bool TransferRequestStore::Request(const std::string& squadron, const std::string& quality, float r) {
  if (squadron.empty()) return false;
  g_.GTransferRequestState = "Requested";
  g_.GTransferTargetSquadron = squadron;
  g_.GTransferWaitDays = WaitDaysOf(r);
  g_.GTransferResult = "Awaiting Approval";
  g_.GTransferTargetQuality = quality;
  return true;
}

void TransferRequestStore::Retract() {
  g_.GTransferWaitDays = 0;
  g_.GTransferResult = g_.GTransferRequestState = g_.GTransferTargetQuality = "Null";
  g_.GTransferTargetSquadron = "Null";
}

}  // namespace drav::campaign
