#pragma once
// Wall-clock source. The game reads time only through this, so tests drive a manual clock.
namespace tevra {

class Clock {
public:
    virtual ~Clock() = default;
    // Unix time in seconds, as a real.
    virtual double unix_now() const = 0;
};

class SystemClock final : public Clock {
public:
    double unix_now() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(double t = 1'700'000'000.0) : t_(t) {}
    double unix_now() const override { return t_; }
    void set(double t) { t_ = t; }
    void advance(double secs) { t_ += secs; }

private:
    double t_;
};

}  // namespace tevra
