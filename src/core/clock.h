#pragma once
// Time sources. The game reads time only through this, so tests drive a manual clock.
namespace tevra {

class Clock {
  public:
    virtual ~Clock() = default;
    // Unix time in seconds, as a real. It may jump when the device's time is set.
    virtual double unix_now() const = 0;
    // Seconds on a clock that only moves forward, for measuring how long something took. A
    // stand-in clock that never jumps may leave it to the wall clock.
    virtual double steady_now() const { return unix_now(); }
};

class SystemClock final : public Clock {
  public:
    double unix_now() const override;
    double steady_now() const override;
};

// set() moves the wall clock only, as a device whose time is changed; advance() moves both.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(double t = 1'700'000'000.0) : t_(t) {}
    double unix_now() const override { return t_; }
    double steady_now() const override { return steady_; }
    void set(double t) { t_ = t; }
    void advance(double secs) {
        t_ += secs;
        steady_ += secs;
    }

  private:
    double t_;
    double steady_ = 0.0;
};

}  // namespace tevra
