// Drawn icons and portraits: what lands in a draw list, without a window.
#include "ui/icon.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/portrait.h"

namespace tevra::ui {
namespace {

class Drawing : public ::testing::Test {
  protected:
    void SetUp() override {
        ctx_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {800.0f, 600.0f};
        unsigned char* px = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
        ImGui::NewFrame();
        dl_ = ImGui::GetForegroundDrawList();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext(ctx_);
    }
    // Vertices added by `draw`, and their bounding box.
    template <typename F>
    int vertices(F draw, ImVec2* lo = nullptr, ImVec2* hi = nullptr) {
        const int start = dl_->VtxBuffer.Size;
        draw();
        ImVec2 a{1e9f, 1e9f}, b{-1e9f, -1e9f};
        for (int i = start; i < dl_->VtxBuffer.Size; ++i) {
            const ImVec2 p = dl_->VtxBuffer[i].pos;
            a = {std::min(a.x, p.x), std::min(a.y, p.y)};
            b = {std::max(b.x, p.x), std::max(b.y, p.y)};
        }
        if (lo) *lo = a;
        if (hi) *hi = b;
        return dl_->VtxBuffer.Size - start;
    }

    ImGuiContext* ctx_ = nullptr;
    ImDrawList* dl_ = nullptr;
};

TEST_F(Drawing, EveryKindDrawsInsideItsBox) {
    for (const std::string_view kind : icon_kinds()) {
        ImVec2 lo, hi;
        const int n = vertices(
            [&] {
                EXPECT_TRUE(draw_icon(dl_, kind, {100, 100}, 48.0f));
            },
            &lo, &hi);
        EXPECT_GT(n, 0) << kind;
        // Anti-aliasing fringes may spill a pixel past the box.
        EXPECT_GE(lo.x, 98.0f) << kind;
        EXPECT_GE(lo.y, 98.0f) << kind;
        EXPECT_LE(hi.x, 150.0f) << kind;
        EXPECT_LE(hi.y, 150.0f) << kind;
    }
}

TEST_F(Drawing, UnknownKindDrawsNothing) {
    EXPECT_FALSE(is_icon_kind("dragon"));
    EXPECT_EQ(vertices([&] { EXPECT_FALSE(draw_icon(dl_, "dragon", {0, 0}, 30.0f)); }), 0);
    EXPECT_EQ(vertices([&] { draw_icon(dl_, "", {0, 0}, 30.0f); }), 0);
}

// A wide box draws the icon at its height, centred; a tall one at its width.
TEST_F(Drawing, NonSquareBoxUsesTheShorterSideCentred) {
    struct Case {
        ImVec2 min, max;
    };
    for (const Case& c : {Case{{0, 0}, {200, 40}}, Case{{0, 0}, {40, 200}}}) {
        ImVec2 lo, hi;
        vertices([&] { draw_icon(dl_, "coin", c.min, c.max); }, &lo, &hi);
        const float side = 40.0f;
        const ImVec2 centre{(c.min.x + c.max.x) * 0.5f, (c.min.y + c.max.y) * 0.5f};
        EXPECT_NEAR((lo.x + hi.x) * 0.5f, centre.x, 0.6f);
        EXPECT_NEAR((lo.y + hi.y) * 0.5f, centre.y, 0.6f);
        EXPECT_NEAR(hi.x - lo.x, side * 0.96f, 2.0f);  // the coin's outer disc, radius 0.48
    }
}

// The kind chooses the drawing: the same box shows another symbol after a change.
TEST_F(Drawing, ChangingTheKindChangesTheDrawing) {
    Icon icon{"coin", 30.0f};
    const int coin = vertices([&] { draw_icon(dl_, icon.kind, {0, 0}, icon.side); });
    icon.kind = "xp";
    const int star = vertices([&] { draw_icon(dl_, icon.kind, {0, 0}, icon.side); });
    EXPECT_GT(coin, 0);
    EXPECT_GT(star, 0);
    EXPECT_NE(coin, star);
}

// "ok" and any unknown mood are the neutral face; happy and worried differ from it and from
// each other, for both advisors.
TEST_F(Drawing, PortraitMoods) {
    for (const char* who : {"ivarn", "lidra"}) {
        auto face = [&](const char* mood) {
            const int start = dl_->VtxBuffer.Size;
            draw_portrait(dl_, who, mood, {0, 0}, 120.0f);
            std::vector<float> ys;
            for (int i = start; i < dl_->VtxBuffer.Size; ++i) ys.push_back(dl_->VtxBuffer[i].pos.y);
            return ys;
        };
        const auto ok = face("ok"), other = face("pensativa"), happy = face("happy"),
                   worried = face("worried");
        EXPECT_EQ(ok, other) << who;
        EXPECT_NE(ok, happy) << who;
        EXPECT_NE(ok, worried) << who;
        EXPECT_NE(happy, worried) << who;
    }
    EXPECT_EQ(advisor_name("ivarn"), "Ivarn, el arquitecto");
    EXPECT_EQ(advisor_name("lidra"), "Lidra, la economista");
    EXPECT_EQ(advisor_name("nadie"), "");
}

}  // namespace
}  // namespace tevra::ui
