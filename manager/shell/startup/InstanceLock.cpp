#include <QLockFile>
#include <QString>

#include "manager/shell/startup/Startup.h"

namespace drav::startup {

struct InstanceLock::Impl {
  explicit Impl(const std::filesystem::path& file) : lock(QString::fromStdString(file.string())) {
    // A lock left by a copy that crashed is taken over once its process is gone.
    lock.setStaleLockTime(0);
  }
  QLockFile lock;
};

InstanceLock::InstanceLock(std::filesystem::path file) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  impl_ = std::make_unique<Impl>(file);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::TryLock() { return impl_->lock.isLocked() || impl_->lock.tryLock(0); }

}  // namespace drav::startup
