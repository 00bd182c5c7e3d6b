#pragma once
// The numeric keypad of the cloud screens: digits typed on its twelve keys or on a keyboard,
// shown as one dot per digit (a PIN) or grouped in threes (an account id), and checked against
// the least length when "OK" is pressed.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "ui/toolkit.h"

namespace tevra::ui {

class Keypad {
  public:
    static constexpr int PIN_MIN = 4, PIN_MAX = 8;
    static constexpr int ID_LEN = 9;  // an account id has exactly nine digits

    Keypad(std::string text, int min_len = PIN_MIN, int max_len = PIN_MAX, bool masked = true);

    // A digit key: ignored once max_len digits are typed, and for anything but 0 to 9.
    void type(char digit);
    // "⌫": the last digit goes.
    void back();
    // "OK": true with at least min_len digits; otherwise the text becomes the length warning.
    bool accept();
    // A key of a physical keyboard: digits, Backspace, Enter. True when it was one of them;
    // `ok` is set when it was Enter.
    bool key(SDL_Keycode k, bool& ok);

    // Draws the body (text, display, keys); true when "OK" was pressed this frame.
    bool draw(Toolkit& ui);

    const std::string& digits() const { return digits_; }
    // "· · · ·" when empty, "● ● ●" when masked, else the digits grouped in threes.
    std::string display() const;
    // The explanation, or the length warning after an "OK" with too few digits (then red).
    const std::string& text() const { return warned_ ? warning_ : text_; }
    bool warned() const { return warned_; }
    bool masked() const { return masked_; }

  private:
    std::string text_, warning_;
    int min_len_, max_len_;
    bool masked_;
    bool warned_ = false;
    std::string digits_;
};

}  // namespace tevra::ui
