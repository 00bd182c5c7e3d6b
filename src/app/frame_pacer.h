#pragma once
// How long the frame loop rests after each frame. With working vsync the swap itself paces the
// loop; without it (or when the driver accepts vsync and ignores it) frames are capped at the
// display's refresh rate, 60 Hz when it is unknown; while nothing is shown a few frames a
// second are enough. The rules follow the measured frame time, so their timing never changes.
namespace tevra {

class FramePacer {
  public:
    static constexpr int DEFAULT_HZ = 60;
    static constexpr double HIDDEN_SECS = 0.25;  // minimised, hidden or in the background
    static constexpr int PROBE_FRAMES = 60;      // shown frames that test the vsync claim

    // `vsync`: the platform accepted a swap interval; `refresh_hz` 0 when unknown.
    FramePacer(bool vsync, int refresh_hz);

    // Seconds to rest after a frame that started `interval` seconds after the one before and
    // has been busy for `busy` seconds; `shown` false while the window cannot be seen.
    double rest(double interval, double busy, bool shown);

    bool vsync() const { return vsync_; }
    double period() const { return period_; }

  private:
    bool vsync_;
    double period_;  // of the display's refresh
    int probed_ = 0;
    int quick_ = 0;  // probed frames far shorter than a refresh
};

}  // namespace tevra
