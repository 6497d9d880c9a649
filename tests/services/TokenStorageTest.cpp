// The token file at rest: sealed under a key kept outside the data folder, and what happens
// when the file or the key is not what it should be.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "essentials/persistence/DataFiles.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "services/KeyFileKeyStore.h"
#include "services/ProtectedKey.h"
#include "services/SealedData.h"
#include "services/SecretServiceKeyStore.h"
#include "services/ServicePersistentData.h"
#include "tests/essentials/support/TempFolder.h"

namespace brackenkit::gameservices {
namespace {

using essentials::testing::TempFolder;

// Uses EXPECT because ASSERT can't be used in a function that returns a value. A failed generation
// is recorded and the caller goes on with a default DataKey.
DataKey NewKey() {
    std::optional<DataKey> key = DataKey::Generate();
    EXPECT_TRUE(key.has_value());
    return key.value_or(DataKey{});
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so a load on
// the next line sees all the bytes.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SealedDataTest, OpensOnlyUnderItsKeyAndUnchanged) {
    const DataKey key = NewKey();
    const std::string text = R"({"_Tokens":{"keys":[0,1,2],"values":["nil","QL_V1 a","QL_V1 b"]}})";
    const std::optional<std::string> sealed = Seal(text, key);
    ASSERT_TRUE(sealed.has_value());
    EXPECT_EQ(sealed->find("QL_V1"), std::string::npos);
    EXPECT_EQ(Unseal(*sealed, key), text);
    EXPECT_NE(Seal(text, key), sealed) << "every seal takes a fresh nonce";

    EXPECT_EQ(Unseal(*sealed, NewKey()), std::nullopt) << "another key";
    // Flips the lowest bit of one byte per round, so no position in the sealed text, header
    // included, may change unnoticed.
    for (std::size_t i = 0; i < sealed->size(); ++i) {
        std::string changed = *sealed;
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        EXPECT_EQ(Unseal(changed, key), std::nullopt) << "byte " << i << " changed";
    }
    // Length 4 leaves no more than a mark the size of "LNS1", which a saved file starts with; the
    // last length drops a single byte.
    for (std::size_t length : {std::size_t{0}, std::size_t{4}, std::size_t{31}, sealed->size() - 1})
        EXPECT_EQ(Unseal(sealed->substr(0, length), key), std::nullopt) << "cut to " << length;
    EXPECT_EQ(Unseal(*sealed + "x", key), std::nullopt) << "a byte appended";
}

TEST(DataKeyTest, TravelsAsSixtyFourHexDigits) {
    const DataKey key = NewKey();
    const std::string hex = key.ToHex();
    EXPECT_EQ(hex.size(), 64u);
    EXPECT_EQ(DataKey::FromHex(hex), key);
    // In turn: 63 digits, 65 digits, the right length with two characters that are not hex, and
    // nothing at all.
    for (const std::string& bad : {hex.substr(1), hex + "0", "zz" + hex.substr(2), std::string()})
        EXPECT_EQ(DataKey::FromHex(bad), std::nullopt) << bad;
}

// GoogleTest builds a new fixture object for each test, so each one gets its own folder and its
// own key.
class ServiceDataFileTest : public ::testing::Test {
protected:
    // Load is given the bare name "ServiceData" and finds the file through this process-wide path,
    // so it must be set before a test loads anything.
    void SetUp() override { essentials::SetPersistentDataPath(m_Data.Path()); }
    void TearDown() override {
        // Flushing comes first, while the path still points at m_Data and the folder object still
        // exists; a write left pending could otherwise outlive both.
        essentials::datafiles::Flush();
        essentials::SetPersistentDataPath(".");
    }
    std::string FilePath() const { return m_Data / "ServiceData.dat"; }

    TempFolder m_Data;
    std::shared_ptr<const DataKey> m_Key = std::make_shared<DataKey>(NewKey());
};

// A missing token is the text "nil", not an empty string, and callers have to compare with that.
TEST_F(ServiceDataFileTest, ANewRecordHoldsNilForEveryTokenType) {
    const ServicePersistentData data = ServicePersistentData::Load("ServiceData", m_Key);
    for (const TokenType type : {TokenType::NONE, TokenType::DEVICE, TokenType::SESSION})
        EXPECT_EQ(data.GetToken(type), "nil");
    EXPECT_FALSE(essentials::datafiles::Exists(FilePath())) << "loading writes nothing";
}

TEST_F(ServiceDataFileTest, SetTokenSavesSealedAndAReloadGivesItBack) {
    ServicePersistentData data = ServicePersistentData::Load("ServiceData", m_Key);
    data.SetToken(TokenType::SESSION, "QL_V1 session-token");
    data.Save(true);  // a debug save too: still no plain copy
    // Saved data may still be waiting to be written, so the tests flush before they read the file
    // directly.
    essentials::datafiles::Flush();

    const std::string bytes = ReadBytes(FilePath());
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(bytes.rfind("LNS1", 0), 0u);
    EXPECT_EQ(bytes.find("session-token"), std::string::npos);
    EXPECT_FALSE(std::ifstream(FilePath() + ".txt").good()) << "no plain debug copy";

    // A second object has to take its tokens from the file, not from what `data` holds in memory.
    const ServicePersistentData reread = ServicePersistentData::Load("ServiceData", m_Key);
    EXPECT_EQ(reread.GetToken(TokenType::SESSION), "QL_V1 session-token");
    EXPECT_EQ(reread.GetToken(TokenType::DEVICE), "nil");
}

TEST_F(ServiceDataFileTest, AFileThatDoesNotOpenLoadsAsFreshTokens) {
    ServicePersistentData data = ServicePersistentData::Load("ServiceData", m_Key);
    // No Save call follows: the test relies on SetToken to save by itself.
    data.SetToken(TokenType::DEVICE, "QL_V1 device-token");
    essentials::datafiles::Flush();
    const std::string sealed = ReadBytes(FilePath());
    std::string flipped = sealed;
    // Changes one bit in the middle of the file and leaves its length and its opening mark alone.
    flipped[sealed.size() / 2] = static_cast<char>(flipped[sealed.size() / 2] ^ 0x40);

    struct Case {
        const char* name;
        std::string bytes;
        std::shared_ptr<const DataKey> key;
    };
    // The "another key" and "no key" cases use the intact bytes, so the key alone makes them fail;
    // the others keep the right key and spoil the bytes.
    for (const Case& c :
         {Case{"a changed byte", flipped, m_Key},
          Case{"another key", sealed, std::make_shared<DataKey>(NewKey())},
          Case{"no key", sealed, nullptr}, Case{"cut short", sealed.substr(0, 20), m_Key},
          Case{"empty", "", m_Key}, Case{"the scrambled form of other data files", "l5;B", m_Key},
          Case{"plain JSON", R"({"_Tokens":{"keys":[1],"values":["x"]}})", m_Key}}) {
        // Each round rewrites the file, so no case depends on what the load before it did.
        WriteBytes(FilePath(), c.bytes);
        const ServicePersistentData loaded = ServicePersistentData::Load("ServiceData", c.key);
        // The file was made with a device token in it, so "nil" shows that nothing of it came
        // through.
        EXPECT_EQ(loaded.GetToken(TokenType::DEVICE), "nil") << c.name;
    }
}

// Key 2 in the table is SESSION, as the first check shows. The types without an entry must still
// read as "nil" instead of failing.
TEST_F(ServiceDataFileTest, ATableThatLacksATypeStillAnswersNilForIt) {
    const std::string json = R"({"_Tokens":{"keys":[2],"values":["QL_V1 s"]}})";
    // The output of Seal is a complete file body, which lets a test store a table that SetToken
    // would not produce.
    WriteBytes(FilePath(), *Seal(json, *m_Key));
    const ServicePersistentData loaded = ServicePersistentData::Load("ServiceData", m_Key);
    EXPECT_EQ(loaded.GetToken(TokenType::SESSION), "QL_V1 s");
    EXPECT_EQ(loaded.GetToken(TokenType::DEVICE), "nil");
    EXPECT_EQ(loaded.GetToken(TokenType::NONE), "nil");
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type bits, leaving permissions that compare directly with values
    // such as 0600.
    return info.st_mode & 0777;
}

TEST(KeyFileKeyStoreTest, KeepsTheKeyReadableByTheUserAlone) {
    TempFolder home;
    // The test does not create config/lindrel: Store has to make the folders itself, and the mode
    // check on the folder below depends on that.
    KeyFileKeyStore store(home / "config/lindrel/service-data.key");
    EXPECT_EQ(store.Load().Outcome, IKeyStore::State::Missing);
    const DataKey key = NewKey();
    ASSERT_TRUE(store.Store(key));
    EXPECT_EQ(ModeOf(store.Path()), 0600u);
    EXPECT_EQ(ModeOf(home / "config/lindrel"), 0700u);
    const IKeyStore::Lookup lookup = store.Load();
    ASSERT_EQ(lookup.Outcome, IKeyStore::State::Found);
    EXPECT_EQ(lookup.Key, key);
}

TEST(KeyFileKeyStoreTest, AFileOthersCanReadOrThatHoldsNoKeyIsNotTrusted) {
    TempFolder home;
    KeyFileKeyStore store(home / "service-data.key");
    ASSERT_TRUE(store.Store(NewKey()));
    ::chmod(store.Path().c_str(), 0644);
    // The key in the file is still intact; read permission for group and others is enough to have
    // it reported as Missing.
    EXPECT_EQ(store.Load().Outcome, IKeyStore::State::Missing);

    // Now the content is wrong and the mode right. Writing to an existing file keeps its mode,
    // 0644 here, so it has to be set back to 0600 for this case to test the content alone.
    WriteBytes(store.Path(), "not a key\n");
    ::chmod(store.Path().c_str(), 0600);
    EXPECT_EQ(store.Load().Outcome, IKeyStore::State::Missing);

    // A replacement written through the store is trusted again.
    const DataKey key = NewKey();
    ASSERT_TRUE(store.Store(key));
    EXPECT_EQ(store.Load().Key, key);
    EXPECT_EQ(ModeOf(store.Path()), 0600u);
}

TEST(KeyFileKeyStoreTest, TheDefaultPathFollowsTheConfigurationFolderOutsideTheData) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv and unsetenv may invalidate the text that getenv returned.
    // Afterwards savedXdg only tells whether the variable was set.
    const std::string saved = savedXdg ? savedXdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(KeyFileKeyStore::DefaultPath(), "/tmp/cfg/lindrel/service-data.key");
    ::unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // The fallback is checked only when HOME is an absolute path, since the expected text is built
    // from it.
    if (home != nullptr && *home == '/') {
        EXPECT_EQ(KeyFileKeyStore::DefaultPath(),
                  std::string(home) + "/.config/lindrel/service-data.key");
    }
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (savedXdg) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

// Sets an environment variable for a scope.
class ScopedEnvironment {
public:
    // A null `value` removes the variable for the scope. The name is kept as a pointer, so it must
    // outlive the object, as a string literal does.
    ScopedEnvironment(const char* name, const char* value) : m_Name(name) {
        // m_Old stays empty when the variable was not set, which the destructor tells apart from
        // one set to an empty text.
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (m_Old)
            ::setenv(m_Name, m_Old->c_str(), 1);
        else
            ::unsetenv(m_Name);
    }

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(SecretServiceKeyStoreTest, WithoutASessionBusTheStoreIsUnavailableAndTheKeyFileServes) {
    ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    SecretServiceKeyStore secrets;
    // Unavailable means that the store can't be reached; a reachable store without a key answers
    // Missing.
    EXPECT_EQ(secrets.Load().Outcome, IKeyStore::State::Unavailable);
    EXPECT_FALSE(secrets.Store(NewKey()));

    TempFolder home;
    KeyFileKeyStore file(home / "service-data.key");
    const std::optional<DataKey> key = LoadOrCreateKey(secrets, file);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(file.Load().Key, key) << "the new key went to the key file";
    // Had the key not been found, this call would have generated a different one and the
    // comparison would fail.
    EXPECT_EQ(LoadOrCreateKey(secrets, file), key) << "and is found there the next time";
}

// A private session bus with nobody offering the secret service on it.
class PrivateBus {
public:
    PrivateBus() {
        // With --fork the daemon goes to the background, so pclose doesn't wait for the bus to
        // end. It prints its address first and its process id second, which is the order of the
        // two reads. If the program is missing, nothing is printed and the address stays empty,
        // which makes the test skip.
        FILE* out = ::popen(
            "dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (out == nullptr) return;
        char line[512];
        if (std::fgets(line, sizeof line, out)) m_Address = Trim(line);
        if (std::fgets(line, sizeof line, out)) m_Pid = std::atoi(line);
        ::pclose(out);
    }
    ~PrivateBus() {
        // The forked daemon outlives the pipe and has to be ended by its id. The guard matters
        // because kill with 0 would signal the test's own process group.
        if (m_Pid > 0) ::kill(m_Pid, SIGTERM);
    }
    const std::string& Address() const { return m_Address; }

private:
    static std::string Trim(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }
    std::string m_Address;
    int m_Pid = 0;
};

TEST(SecretServiceKeyStoreTest, ABusWithoutASecretServiceFallsBackToTheKeyFile) {
    PrivateBus bus;
    if (bus.Address().empty())
        GTEST_SKIP() << "dbus-daemon is not installed (Debian's dbus-daemon)";
    // Declared after `bus` and so destroyed before it: the old address is back in the environment
    // before the daemon is stopped.
    ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
    SecretServiceKeyStore secrets;
    EXPECT_EQ(secrets.Load().Outcome, IKeyStore::State::Unavailable);

    TempFolder home;
    KeyFileKeyStore file(home / "service-data.key");
    const std::optional<DataKey> key = LoadOrCreateKey(secrets, file);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(file.Load().Key, key);
}

// A store that is reachable and keeps what it is given.
class MemoryKeyStore final : public IKeyStore {
public:
    Lookup Load() override {
        // Missing, not Unavailable: the store works but is empty, so LoadOrCreateKey may try to
        // put a new key here.
        if (!m_Key) return {State::Missing, std::nullopt};
        return {State::Found, m_Key};
    }
    bool Store(const DataKey& key) override {
        // Plays a store that answers Load normally yet fails to keep a key.
        if (m_Refuse) return false;
        m_Key = key;
        return true;
    }
    std::string_view Name() const override { return "memory"; }
    std::optional<DataKey> m_Key;
    bool m_Refuse = false;
};

TEST(ProtectedKeyTest, ThePreferredStoreWinsAndAStoreThatCannotKeepAKeyIsPassedOver) {
    MemoryKeyStore preferred, fallback;
    const std::optional<DataKey> first = LoadOrCreateKey(preferred, fallback);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(preferred.m_Key, first);
    // One store is enough: a key kept by the preferred store is not copied to the fallback.
    EXPECT_FALSE(fallback.m_Key.has_value());
    // The second call has to return the key kept by the first instead of replacing it, or data
    // sealed earlier would no longer open.
    EXPECT_EQ(LoadOrCreateKey(preferred, fallback), first);

    MemoryKeyStore refusing, keeping;
    // This store reports Missing and then refuses the new key, so the key has to move on to the
    // second store.
    refusing.m_Refuse = true;
    const std::optional<DataKey> second = LoadOrCreateKey(refusing, keeping);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(keeping.m_Key, second);

    MemoryKeyStore none1, none2;
    // With neither store keeping the key, the caller still gets one to seal with, though a later
    // call can't find it again.
    none1.m_Refuse = none2.m_Refuse = true;
    EXPECT_TRUE(LoadOrCreateKey(none1, none2).has_value()) << "a key for this run only";
}

}  // namespace
}  // namespace brackenkit::gameservices
