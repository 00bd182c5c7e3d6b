// The cloud client's pieces that need no server: endpoint policy, id display, error texts,
// the endpoint setting, the change hash and the owner-only credential file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "cloud/cloud.h"
#include "core/audio.h"
#include "core/fs.h"
#include "core/tr.h"
#include "game/staging.h"
#include "platform/http_curl.h"
#include "platform/secret_store.h"

namespace tevra {
namespace {

// Each instance gets its own directory, deleted with everything in it when the instance goes out
// of scope.
struct Dir {
    std::string path;
    Dir() {
        std::string t = (std::filesystem::temp_directory_path() / "tevra-cloudu-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~Dir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The host decides, not what merely looks like it. Text before '@' is user info, so a loopback
// address there does not make the URL local, while a user name before a loopback host does no
// harm. The whole 127 block is loopback, and a local name must match to its end, not just as a
// prefix. The backslash row is refused because URL parsers disagree on whether it ends the host.
TEST(CloudEndpoint, PinTravelsOnlyEncryptedOrToThisMachine) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://cloud.example.com/cloud.php", true},
        {"HTTPS://cloud.example.com/tevra/cloud.php", true},
        {"http://127.0.0.1:8787/cloud.php", true},
        {"http://127.10.20.30/cloud.php", true},
        {"http://localhost/cloud.php", true},
        {"http://[::1]:8787/cloud.php", true},
        {"http://user@127.0.0.1/cloud.php", true},
        {"http://cloud.example.com/cloud.php", false},
        {"http://128.0.0.1/cloud.php", false},
        {"http://127.0.0.1@evil.example/cloud.php", false},
        {"http://127.0.0.1.evil.example/cloud.php", false},
        {"http://localhost.evil.example/cloud.php", false},
        {"http://[::2]/cloud.php", false},
        {"http://evil.example\\@127.0.0.1/cloud.php", false},
        {"ftp://127.0.0.1/cloud.php", false},
        {"127.0.0.1/cloud.php", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(endpoint_refusal(c.url) == EndpointRefusal::None, c.allowed) << c.url;
    // Shows which reason wins when several could apply: the bad character is reported before the
    // host is judged, and a wrong scheme is refused even towards loopback. A missing scheme counts
    // as not being HTTP.
    const struct {
        const char* url;
        EndpointRefusal why;
        const char* text;
    } refusals[] = {
        {"http://evil.example\\@127.0.0.1/x", EndpointRefusal::BadCharacter,
         "la dirección tiene caracteres no válidos"},
        {"ftp://127.0.0.1/x", EndpointRefusal::NotHttp, "la dirección no es http ni https"},
        {"127.0.0.1/x", EndpointRefusal::NotHttp, "la dirección no es http ni https"},
        {"http://cloud.example.com/x", EndpointRefusal::PlainRemote,
         "HTTP sin cifrar a un servidor que no es este equipo"},
        {"https://cloud.example.com/x", EndpointRefusal::None, ""},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(endpoint_refusal(r.url), r.why) << r.url;
        EXPECT_STREQ(endpoint_refusal_text(endpoint_refusal(r.url)), r.text) << r.url;
    }
}

// Members are built in this order and destroyed in reverse, so dir must stay first: the game and
// the secret store use its path. Tests create their Cloud locally, which makes it end before the
// game it refers to.
class CloudParts : public ::testing::Test {
  protected:
    Dir dir;
    ManualClock clock;
    SilentAudio audio;
    Game game{GameEnv{clock, audio, dir.path, PlatformInfo{}, 3, {}}};
    CurlHttp http;
    FileSecretStore secrets{dir.path};
};

TEST_F(CloudParts, PrettyIdGroupsNineCharacters) {
    Cloud cloud(CloudEnv{game, http, secrets, clock, dir.path, "https://x/cloud.php"});
    // Only exactly nine characters are grouped; eight or ten come back unchanged. Without an
    // argument the client's own id is used.
    EXPECT_EQ(cloud.pretty_id("123456789"), "123 456 789");
    EXPECT_EQ(cloud.pretty_id("12345678"), "12345678");
    EXPECT_EQ(cloud.pretty_id("1234567890"), "1234567890");
    cloud.id = "987654321";
    EXPECT_EQ(cloud.pretty_id(), "987 654 321");
}

TEST_F(CloudParts, ErrorTextsAndTheGenericOne) {
    EXPECT_EQ(Cloud::error_text("red"), tr("No hay conexión con el servidor"));
    EXPECT_EQ(Cloud::error_text("session"), tr("Tu cuenta está abierta en otro dispositivo"));
    // An unlisted code and an empty one share the general text. Expectations pass through tr()
    // too, so they do not depend on the language in use.
    EXPECT_EQ(Cloud::error_text("interno"), tr("No se ha podido hablar con el servidor"));
    EXPECT_EQ(Cloud::error_text(""), tr("No se ha podido hablar con el servidor"));
}

TEST_F(CloudParts, EndpointComesFromDeviceSettings) {
    // Asked before the file exists, then again after it is written, so an answer remembered from
    // the first call would fail the test. The key sits in the second section, with spaces around
    // its '='.
    EXPECT_EQ(Cloud::cloud_url(dir.path), Cloud::DEFAULT_URL);
    ASSERT_TRUE(write_file_atomic(path_join(dir.path, "device.cfg"),
                                  "[graphics]\nquality = 1\n[network]\ncloud_url = "
                                  "https://saves.example.org/tevra/cloud.php\n"));
    EXPECT_EQ(Cloud::cloud_url(dir.path), "https://saves.example.org/tevra/cloud.php");
}

TEST_F(CloudParts, ChangeHashIgnoresSaveTimeAndDirector) {
    Cloud cloud(CloudEnv{game, http, secrets, clock, dir.path, "https://x/cloud.php"});
    // An hour passing and new director data must leave the hash as it was, yet a single coin must
    // alter it. Without that last check, a hash that never changed would pass.
    const auto h = cloud.change_hash();
    clock.advance(3600);
    Staging::director_data(game) = {{"weather", "nieve"}};
    EXPECT_EQ(cloud.change_hash(), h);
    Staging::coins(game) += 1;
    EXPECT_NE(cloud.change_hash(), h);
}

TEST_F(CloudParts, CredentialFileIsOwnerOnly) {
    // The leading zero shows that the PIN is kept as text; as a number it would come back as 420.
    // The second entry is there to prove that storing or removing one account leaves the other
    // alone.
    ASSERT_TRUE(secrets.store("123456789", "0420"));
    ASSERT_TRUE(secrets.store("987654321", "9999"));
    EXPECT_EQ(secrets.lookup("123456789"), "0420");
    struct stat st {};
    ASSERT_EQ(::stat(secrets.path().c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries, leaving just the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The directory matters as well: on Unix, whoever may write to it can replace a file whatever
    // that file's own mode.
    ASSERT_EQ(::stat(std::filesystem::path(secrets.path()).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(secrets.remove("123456789"));
    EXPECT_EQ(secrets.lookup("123456789"), std::nullopt);
    EXPECT_EQ(secrets.lookup("987654321"), "9999");
}

TEST_F(CloudParts, UnlinkForgetsAccountAndPin) {
    Cloud cloud(CloudEnv{game, http, secrets, clock, dir.path, "https://x/cloud.php"});
    // Set directly to stand for a linked account, so no server has to answer. The client must
    // already exist when the game is reset, because it reacts to that event.
    cloud.id = "123456789";
    cloud.pin = "1234";
    ASSERT_TRUE(secrets.store("123456789", "1234"));
    int changes = 0;
    auto c = cloud.changed.connect([&] { ++changes; });
    game.reset_game();  // a new game unlinks
    EXPECT_FALSE(cloud.linked());
    EXPECT_EQ(cloud.pin, "");
    EXPECT_EQ(secrets.lookup("123456789"), std::nullopt);
    // Clearing the id, the PIN and the stored secret is announced once, not once for each.
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace tevra
