#pragma once

namespace tessary {

// Holds the Updating flag set for a scope, and clears it on every way out, an error included,
// so that the inspector is never left deaf to the user.
class UpdatingScope {
  public:
    explicit UpdatingScope(bool& updating) : updating_(updating) { updating_ = true; }
    ~UpdatingScope() { updating_ = false; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

  private:
    bool& updating_;
};

}  // namespace tessary
