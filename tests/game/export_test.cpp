// The exported save code: round trips, the byte layout checked by an independent reader and
// writer, every refusal, damage, size bombs, and a seeded run of the fuzzing step.
#include <openssl/rand.h>
#include <zstd.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "core/tr.h"
#include "export_format.h"
#include "export_fuzz.h"
#include "game/staging.h"
#include "support/game_fixture.h"

namespace tevra::testing {
namespace {

using json = nlohmann::json;

// Untranslated answers; compare them through tr(), as the import's messages are translated ones.
const std::string NOT_CODE = "Eso no es un código de partida de Tevra";
const std::string NOTHING = "No hay ninguna partida que importar";
const std::string BAD = "Contraseña incorrecta o partida dañada";
const std::string EMPTY = "La partida importada está vacía";

json house(int uid, int contract, int x = 14) {
    return {{"uid", uid}, {"id", "casita"},  {"x", x},          {"z", 14},
            {"rot", 0},   {"built_at", 1e9}, {"ready_at", 0.0}, {"contract", contract},
            {"up", 0},    {"damaged", false}};
}

// A director that remembers what it was handed.
struct RecordingDirector final : DirectorLink {
    json state = {{"weather", "lluvia"}};
    std::optional<json> restored;
    json to_dict() const override { return state; }
    // Only records; state stays as it was, so a test can tell what the import handed over from
    // what the director reports itself.
    void from_dict(const json& d) override { restored = d; }
    void reset() override { state = json::object(); }
};

class Export : public GameTest {
  protected:
    void SetUp() override { game = make(); }
    // The record without the save time, to compare cities.
    json city() const {
        json d = game->save_data();
        d.erase("saved_at");
        return d;
    }
    std::unique_ptr<Game> game;
};

TEST_F(Export, RoundTripRestoresCityDirectorAndSaves) {
    RecordingDirector director;
    game->director = &director;
    Staging::coins(*game) = 98765;
    game->stats["collects"] = 3;
    const json before = city();
    const std::string code = game->export_code("4321");
    ASSERT_TRUE(code.starts_with("TEVRA2:"));

    // Spoil the city and the director after the export, so that the values seen below can only
    // come from the code.
    Staging::coins(*game) = 1;
    director.state = json::object();
    EXPECT_EQ(game->import_code(code, "4321").message(), "");
    EXPECT_EQ(game->coins(), 98765);
    ASSERT_TRUE(director.restored.has_value());
    EXPECT_EQ((*director.restored)["weather"], "lluvia");
    // from_dict left state alone, so it is put back by hand before the records are compared.
    director.state = {{"weather", "lluvia"}};
    EXPECT_EQ(city(), before);
    // The import has already written the save file itself: nothing is left dirty and the file
    // holds the new coins.
    EXPECT_FALSE(game->is_dirty());
    const auto saved = read_file(dir.file("tevra.json"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(json::parse(*saved)["coins"], 98765);
    // The game outlives this local director, so the pointer is cleared first.
    game->director = nullptr;
}

TEST_F(Export, LayoutMatchesAnIndependentReader) {
    const std::string code = game->export_code("pw");
    const std::string bytes = unb64(code.substr(7));
    EXPECT_EQ(code.find_first_of("\n\r "), std::string::npos);
    EXPECT_EQ(bytes.substr(0, 4), "TVS2");
    // The Argon2id cost stands in the code: 2 passes over 64 MiB, one lane.
    EXPECT_EQ(u32_at(bytes, 4), 2u);
    EXPECT_EQ(u32_at(bytes, 8), 64u * 1024);
    EXPECT_EQ(u32_at(bytes, 12), 1u);
    const std::string plain = open_code2(code, "pw");
    ASSERT_EQ(plain.substr(0, 10), "TEVRA-SAVE");
    // After the 10-byte mark come the unpacked size at 10 and the packed size at 14, each four
    // bytes, and the packed text starts at 18.
    const std::uint32_t raw = u32_at(plain, 10), packed = u32_at(plain, 14);
    std::string text(raw, '\0');
    ASSERT_EQ(ZSTD_decompress(text.data(), raw, plain.data() + 18, packed), raw);
    EXPECT_EQ(json::parse(text)["coins"], game->coins());
    // The cipher needs no fill: head, cipher text as long as the plain block, tag.
    EXPECT_EQ(plain.size(), 18 + packed);
    // 44 is the head: mark 4, costs 12, salt 16, nonce 12.
    EXPECT_EQ(bytes.size(), 44 + plain.size() + 16);
    EXPECT_EQ(open_code2(code, "pq"), "");
}

TEST_F(Export, FirstFormCodesImportWhateverTheirFill) {
    // Grow the save a byte at a time until both a block-aligned and a one-over block turn up,
    // sealed as the first form did: no fill, and 15 zero bytes.
    std::optional<std::size_t> aligned, over;
    // Both the run of x and the number after it change with n, so the packed length can shift
    // between rounds; the loop ends as soon as both cases are found.
    for (int n = 0; n < 200 && !(aligned && over); ++n) {
        const json save = {{"coins", 100 + n},
                           {"stats", {{"pad", std::string(n, 'x') + std::to_string(n * 7919)}}},
                           {"buildings", {house(1, 0)}}};
        const std::string code = code_of(save);
        const std::string plain = open_code(code, "1234");
        const std::size_t used = 18 + u32_at(plain, 14);
        // Header and packed bytes together decide the fill: 32 is aligned and gets none, 33 is one
        // over and grows to 48 with 15 zeros. Only the first of each is kept.
        const bool a = used % 16 == 0 && !aligned, o = used % 16 == 1 && !over;
        if (!a && !o) continue;
        (a ? aligned : over) = plain.size() - used;
        EXPECT_EQ(game->import_code(code, "1234").message(), "");
        EXPECT_EQ(game->coins(), 100 + n);
    }
    ASSERT_TRUE(aligned && over);
    EXPECT_EQ(*aligned, 0u);
    EXPECT_EQ(*over, 15u);
}

TEST_F(Export, CodesOfTheEarlierGameStillImport) {
    // Made by the game before its codes moved to Argon2id, with the password 1234.
    for (const char* name : {"start_town", "split_lines"}) {
        SCOPED_TRACE(name);
        const auto code = read_file(std::string(TEVRA_EXPORT_SEEDS) + "/" + name);
        ASSERT_TRUE(code);
        // Searched for rather than expected at the start, so white space may come before the
        // prefix in a seed.
        ASSERT_NE(code->find("TEVRA1:"), std::string::npos);
        // A coin count the seeds do not hold, so that a changed value shows the import took
        // effect.
        Staging::coins(*game) = 1;
        EXPECT_EQ(game->import_code(*code, "1234").message(), "");
        EXPECT_GT(game->buildings.size(), 0u);
        EXPECT_NE(game->coins(), 1);
        EXPECT_EQ(game->import_code(*code, "4321").message(), tr(BAD));
    }
}

TEST_F(Export, TheCostStatedInTheCodeIsTheOneUsed) {
    const json save = {{"coins", 4444}, {"buildings", {house(1, 0)}}};
    const std::string raw = save.dump();
    // One pass over 64 KiB is far below what the game writes, so this opens only if the import
    // derives its key with the cost in the code.
    const std::string cheap =
        seal2(zstd(raw), static_cast<std::uint32_t>(raw.size()), "1234", {1, 64, 1});
    EXPECT_EQ(game->import_code(cheap, "1234").message(), "");
    EXPECT_EQ(game->coins(), 4444);

    // The cost is authenticated with the rest: changed, it no longer opens.
    std::string bytes = unb64(cheap.substr(7));
    // Byte 4 is the low byte of the passes: 1 becomes 2, which alters both the derived key and the
    // authenticated head.
    bytes[4] = 2;
    EXPECT_EQ(game->import_code("TEVRA2:" + b64(bytes), "1234").message(), tr(BAD));
    // Costs beyond what a phone can pay are refused before anything is spent.
    for (const Cost& c : std::vector<Cost>{
             {1, 1u << 30, 1}, {1000, 64, 1}, {1, 64, 0}, {0, 64, 1}, {1, 4, 1}, {1, 64, 100}}) {
        // Each round starts from the sound bytes, and only the 12 cost bytes at 4 to 15 are
        // replaced. The first cost asks for 2^30 KiB, which is 1 TiB.
        bytes = unb64(cheap.substr(7));
        bytes.replace(4, 12, u32(c.passes) + u32(c.memory_kib) + u32(c.lanes));
        EXPECT_EQ(game->import_code("TEVRA2:" + b64(bytes), "1234").message(), tr(BAD))
            << c.passes << " " << c.memory_kib << " " << c.lanes;
    }
    EXPECT_EQ(game->coins(), 4444);
}

TEST_F(Export, TwoExportsDifferAndBothImport) {
    Staging::coins(*game) = 4242;
    const std::string a = game->export_code("1234"), b = game->export_code("1234");
    EXPECT_NE(a, b);
    // A fresh nonce every time; the salt stays for the run so the slow key is made once.
    EXPECT_NE(unb64(a.substr(7)).substr(32, 12), unb64(b.substr(7)).substr(32, 12));
    EXPECT_EQ(unb64(a.substr(7)).substr(16, 16), unb64(b.substr(7)).substr(16, 16));
    // Another password gets another salt, so the one that is kept belongs to its password.
    EXPECT_NE(unb64(game->export_code("4321").substr(7)).substr(16, 16),
              unb64(a.substr(7)).substr(16, 16));
    for (const auto& code : {a, b}) {
        Staging::coins(*game) = 0;
        EXPECT_EQ(game->import_code(code, "1234").message(), "");
        EXPECT_EQ(game->coins(), 4242);
    }
}

TEST_F(Export, WhiteSpaceInsideACodeIsIgnored) {
    Staging::coins(*game) = 777;
    const std::string code = game->export_code("1234");
    std::string lines, groups, crlf;
    // Breaks fall after every 60th, 4th and 76th character. The groups even split the prefix, as
    // "TEVR A2:", so white space has to be dropped before the prefix is compared.
    for (std::size_t i = 0; i < code.size(); ++i) {
        lines += code[i];
        groups += code[i];
        crlf += code[i];
        if (i % 60 == 59) lines += '\n';
        if (i % 4 == 3) groups += ' ';
        if (i % 76 == 75) crlf += "\r\n";
    }
    for (const std::string& pasted : {lines, groups, "  \n" + crlf + "\n\t "}) {
        Staging::coins(*game) = 0;
        EXPECT_EQ(game->import_code(pasted, "1234").message(), "");
        EXPECT_EQ(game->coins(), 777);
    }
}

TEST_F(Export, RefusalsLeaveTheCityUntouched) {
    // Exported before the coins are changed below, so if it were ever let in, the comparison would
    // show it.
    const std::string good = game->export_code("1234");
    std::string bit_flip = unb64(good.substr(7));
    // Counts from 36 and goes half way through the rest, which is well past the 44-byte head; the
    // XOR flips a single bit.
    bit_flip[36 + (bit_flip.size() - 36) / 2] ^= 0x20;  // inside the packed data
    std::string truncated = unb64(good.substr(7));
    truncated.resize(truncated.size() - 16);
    std::string wrong_tag = unb64(good.substr(7));
    wrong_tag[0] = 'X';
    const std::string first_form = code_of({{"buildings", {house(1, 0)}}});
    const std::string cheap = seal2(zstd("{}"), 2, "1234", {1, 64, 1});
    const std::string not_json = "not json at all";
    // Some lengths sit right at an edge. 51 bytes are a 36-byte first-form head and 15 more, less
    // than one block; 4 + 49 = 53 leave 17, more than a block but not whole ones. 4 + 55 = 59 are
    // a 44-byte second-form head and 15 more, one short of a tag. NOTHING answers a code too short
    // or unreadable to try, BAD one that does not open or hold a sound record, EMPTY a record
    // without a usable building.
    const struct {
        std::string code, password, answer;
    } cases[] = {
        {"hola", "1234", NOT_CODE},
        {"", "1234", NOT_CODE},
        {"TEVRA1:", "1234", NOTHING},
        {"TEVRA1:!!!!", "1234", NOTHING},
        {"TEVRA1:abc", "1234", NOTHING},
        {"TEVRA1:" + b64(std::string(51, 'a')), "1234", NOTHING},
        {"TEVRA1:" + b64("TVSV" + std::string(49, 'a')), "1234", BAD},  // not whole blocks
        {good, "9999", BAD},
        {"TEVRA1:" + b64(bit_flip), "1234", BAD},
        {"TEVRA1:" + b64(truncated), "1234", BAD},
        {"TEVRA1:" + b64(wrong_tag), "1234", BAD},
        {"TEVRA2:" + b64(wrong_tag), "1234", BAD},
        {"TEVRA2:" + b64("TVS2" + std::string(55, 'a')), "1234", NOTHING},  // no room for a tag
        {"TEVRA2:" + first_form.substr(7), "1234", BAD},  // each tag carries its own form
        {"TEVRA1:" + good.substr(7), "1234", BAD},
        {"TEVRA3:" + good.substr(7), "1234", NOT_CODE},
        {cheap, "1234", BAD},  // opens, but "{}" has no buildings
        {seal(zstd(not_json), static_cast<std::uint32_t>(not_json.size()), "1234"), "1234", BAD},
        {code_of(json::array({1, 2})), "1234", BAD},
        {code_of({{"buildings", 5}}), "1234", BAD},
        {code_of({{"coins", 5}}), "1234", BAD},
        {seal(zstd("{}"), 0, "1234"), "1234", BAD},
        {seal("", 2, "1234"), "1234", BAD},
        {seal(zstd("{}"), 3, "1234"), "1234", BAD},  // stated size differs from the content
        {code_of({{"buildings", json::array()}}), "1234", EMPTY},
        {code_of({{"buildings", {{{"uid", 1}, {"id", "no_such_item"}}}}}), "1234", EMPTY},
    };
    Staging::coins(*game) = 31337;
    const json before = city();
    const auto file_before = read_file(dir.file("tevra.json"));
    for (const auto& c : cases) {
        EXPECT_EQ(game->import_code(c.code, c.password).message(), tr(c.answer))
            << c.code.substr(0, 40);
        EXPECT_EQ(city(), before);
    }
    EXPECT_EQ(read_file(dir.file("tevra.json")), file_before);
}

TEST_F(Export, SizeBombsAreRefusedBeforeUnpacking) {
    // 64 MiB of zeros packs into a few kilobytes.
    ZSTD_CCtx* c = ZSTD_createCCtx();
    // The pledged size is written into the frame header, and the chunks have to add up to it
    // exactly: 64 times 1 MiB.
    ZSTD_CCtx_setPledgedSrcSize(c, 64u << 20);
    const std::string chunk(1 << 20, '\0');
    std::string packed(1 << 20, '\0');
    std::size_t at = 0;
    for (int i = 0; i < 64; ++i) {
        ZSTD_inBuffer in{chunk.data(), chunk.size(), 0};
        ZSTD_outBuffer out{packed.data() + at, packed.size() - at, 0};
        // Only the last chunk ends the frame. Each call writes behind the one before it, and the 1
        // MiB buffer leaves ample room for a few kilobytes.
        ZSTD_compressStream2(c, &out, &in, i == 63 ? ZSTD_e_end : ZSTD_e_continue);
        at += out.pos;
    }
    ZSTD_freeCCtx(c);
    packed.resize(at);
    const json before = city();
    // Stated honestly it is over the bound; stated small it overflows the buffer it was given.
    EXPECT_EQ(game->import_code(seal(packed, 64u << 20, "1234"), "1234").message(), tr(BAD));
    // One byte past 50 MiB, still less than the 64 MiB in the frame.
    EXPECT_EQ(game->import_code(seal(packed, (50u << 20) + 1, "1234"), "1234").message(), tr(BAD));
    EXPECT_EQ(game->import_code(seal(packed, 4096, "1234"), "1234").message(), tr(BAD));
    EXPECT_EQ(city(), before);
}

TEST_F(Export, VersionOneSaveIsMigrated) {
    const json v1 = {{"version", 1},
                     {"coins", 5000},
                     {"buildings", {house(1, 1), house(2, 5, 17)}},
                     {"chunks", {{1, 1}}}};
    EXPECT_EQ(game->import_code(code_of(v1, "55555"), "55555").message(), "");
    EXPECT_EQ(game->coins(), 5000);
    ASSERT_NE(game->get(1), nullptr);
    // Contract numbers shift on the way in: 1 in a version 1 record becomes 2, and 5 becomes 7.
    EXPECT_EQ(game->get(1)->contract, 2);
    EXPECT_EQ(game->get(2)->contract, 7);
}

TEST_F(Export, SeededFuzzRunGivesOnlyKnownAnswers) {
    // Seeds: a real code, its bytes and a few near misses; then random edits of them.
    std::vector<std::string> corpus = {game->export_code(FUZZ_PASSWORD), "TEVRA1:", "TEVRA1:AAAA",
                                       code_of({{"buildings", json::array()}}, FUZZ_PASSWORD),
                                       code_of({{"buildings", {house(1, 0)}}}, FUZZ_PASSWORD)};
    // The seed is fixed, but the exported code has a fresh nonce, so inputs made from it still
    // differ between runs.
    Random rng(2024);
    int imported = 0;
    for (int i = 0; i < 300; ++i) {
        std::string s = corpus[rng.range(0, static_cast<int>(corpus.size()) - 1)];
        // Zero edits are possible, which lets whole entries through; the emptiness test guards the
        // range below, as erasing can use up a short entry.
        const int edits = rng.range(0, 3);
        for (int e = 0; e < edits && !s.empty(); ++e) {
            const auto at = static_cast<std::size_t>(rng.range(0, static_cast<int>(s.size()) - 1));
            switch (rng.range(0, 2)) {
                case 0:
                    s[at] = static_cast<char>(rng.range(0, 255));
                    break;
                case 1:
                    s.erase(at, static_cast<std::size_t>(rng.range(1, 8)));
                    break;
                default:
                    s.insert(at, 1, "A=/+ \n"[rng.range(0, 5)]);
                    break;
            }
        }
        const auto* p = reinterpret_cast<const std::uint8_t*>(s.data());
        // An answer outside the known ones aborts inside the call; the count only shows that some
        // inputs really were accepted.
        if (fuzz_import_code(*game, p, s.size()).empty()) ++imported;
    }
    EXPECT_GT(imported, 0);
}

}  // namespace
}  // namespace tevra::testing
