#pragma once

namespace tessary {

// Holds a flag set for a scope and clears it on every way out, an error included, so that
// the inspector is never left deaf to the user nor the focus kept where a step left it.
class RaisedFlag {
  public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;
    RaisedFlag(RaisedFlag&&) = delete;
    RaisedFlag& operator=(RaisedFlag&&) = delete;

  private:
    bool& flag_;
};

}  // namespace tessary
