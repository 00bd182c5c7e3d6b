#pragma once
// The two advisors' faces, drawn from vector primitives at any size: Ivarn, the architect (a
// bearded old man in a hat), and Lidra, the economist (a bun and round glasses). Their brows
// and mouth follow a mood: "happy", "worried" or anything else (neutral).
#include <imgui.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace tevra::ui {

class Toolkit;

inline constexpr float PORTRAIT_SIDE = 110.0f;
inline constexpr float ADVISOR_SIDE = 120.0f;  // the portrait of an advisor speaking
inline constexpr float ADVISOR_WORDS_W = 440.0f;

struct AdvisorName {
    std::string_view id;
    const char* name;  // Spanish; translate before display
};
extern const std::array<AdvisorName, 2> NAMES;
// The translated display name of an advisor; "" for an unknown id.
std::string advisor_name(std::string_view who);

// The face of `who` in `mood` in the square at `min` with side `side`.
void draw_portrait(ImDrawList* dl, std::string_view who, std::string_view mood, ImVec2 min,
                   float side);

// A square portrait control at the cursor; takes no input.
struct Portrait {
    std::string who = "ivarn";
    std::string mood = "ok";
    float side = PORTRAIT_SIDE;

    void show() const;
};

// An advisor speaking, at the cursor: the portrait in `mood` beside a column with the
// advisor's name in small muted text, the words (already translated) `words_w` wide and
// `extra` under them. A column shorter than the portrait stands centred beside it.
void advisor_words(Toolkit& ui, const std::string& who, const std::string& mood,
                   const std::string& text, float words_w = ADVISOR_WORDS_W,
                   const std::function<void(Toolkit&)>& extra = {});

}  // namespace tevra::ui
