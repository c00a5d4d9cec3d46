#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/DurableFile.h"
#include "support/Log.h"

namespace Kel::Engine {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("tavrik-kv-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "settings.txt";
        warnings = ScopedSubscription(Log::LogWarning(),
                                      [this](const std::string& m, auto) { logged.push_back(m); });
    }
    void TearDown() override { fs::remove_all(folder); }

    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;
    fs::path file;
    std::vector<std::string> logged;
    ScopedSubscription warnings;
};

TEST_F(KeyValueStoreTest, EveryTypeAndAwkwardTextSurvivesSaveAndLoad) {
    const std::vector<std::string> texts = {"",
                                            "plain",
                                            "a=b=c",
                                            "line one\nline two\r\n",
                                            "tab\there",
                                            "back\\slash \\x41",
                                            "caf\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x8E\xAE",
                                            std::string("nul\0byte", 8),
                                            "trailing space ",
                                            "\x7f"};
    {
        KeyValueStore store(file);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            store.SetString("text." + std::to_string(i), texts[i]);
            store.SetString(texts[i] + "#key", "value " + std::to_string(i));
        }
        store.SetInt("GameCount", 42);
        store.SetInt("min", INT32_MIN);
        store.SetFloat("volume", 0.1f);
        store.SetFloat("tiny", 1.0e-38f);
        ASSERT_TRUE(store.Save().success);
    }
    const KeyValueStore loaded(file);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(loaded.GetString("text." + std::to_string(i)), texts[i]) << i;
        EXPECT_EQ(loaded.GetString(texts[i] + "#key"), "value " + std::to_string(i)) << i;
    }
    EXPECT_EQ(loaded.GetInt("GameCount"), 42);
    EXPECT_EQ(loaded.GetInt("min"), INT32_MIN);
    EXPECT_EQ(loaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(loaded.GetFloat("tiny"), 1.0e-38f);
    EXPECT_TRUE(logged.empty());
}

TEST_F(KeyValueStoreTest, GettersFallBackToTheDefaultForMissingKeysAndOtherTypes) {
    KeyValueStore store;
    store.SetInt("count", 3);
    store.SetString("name", "kel");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetInt("name", -1), -1);
    store.SetFloat("count", 2.5f);  // a set replaces the type too
    EXPECT_EQ(store.GetFloat("count"), 2.5f);
    EXPECT_EQ(store.GetInt("count", -1), -1);
}

TEST_F(KeyValueStoreTest, DeletedKeysStayDeletedAfterSaving) {
    {
        KeyValueStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("a"));
        ASSERT_TRUE(store.Save().success);
    }
    KeyValueStore store(file);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    store.DeleteAll();
    ASSERT_TRUE(store.Save().success);
    EXPECT_FALSE(KeyValueStore(file).HasKey("a"));
}

TEST_F(KeyValueStoreTest, MissingFileStartsEmptyQuietlyAndSaveCreatesItsFolder) {
    const fs::path nested = folder / "deeper" / "still" / "settings.txt";
    KeyValueStore store(nested);
    EXPECT_FALSE(store.HasKey("x"));
    store.SetString("x", "y");
    ASSERT_TRUE(store.Save().success);
    EXPECT_EQ(KeyValueStore(nested).GetString("x"), "y");
    EXPECT_TRUE(logged.empty());
}

TEST_F(KeyValueStoreTest, CrashBetweenWriteAndRenameLeavesTheOldStoreReadable) {
    {
        KeyValueStore store(file);
        store.SetString("Controls", "old bindings");
        ASSERT_TRUE(store.Save().success);
    }
    // What a crash after writing the temporary file, before the rename, leaves behind.
    const fs::path temp =
        folder / ("." + file.filename().string() + std::string(DurableFile::MARK) + "Ab12Cd");
    Write(temp, "tavrik-settings 1\ns\tControls\tnew bind");

    KeyValueStore store(file);
    EXPECT_EQ(store.GetString("Controls"), "old bindings");
    EXPECT_TRUE(logged.empty());
    EXPECT_FALSE(fs::exists(temp));  // cleared when the store opens
    store.SetString("Controls", "new bindings");
    ASSERT_TRUE(store.Save().success);
    EXPECT_EQ(KeyValueStore(file).GetString("Controls"), "new bindings");
}

TEST_F(KeyValueStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"not ours", "[settings]\nvolume=1\n"},
        {"newer version", "tavrik-settings 9\ni\ta\t1\n"},
        {"cut off line", "tavrik-settings 1\ni\ta\t1\ns\tb\tunfini"},
        {"bad int", "tavrik-settings 1\ni\ta\t12x\n"},
        {"int too large", "tavrik-settings 1\ni\ta\t99999999999\n"},
        {"bad escape", "tavrik-settings 1\ns\ta\t\\q\n"},
        {"unknown type", "tavrik-settings 1\nz\ta\t1\n"},
        {"missing field", "tavrik-settings 1\ns\tlonely\n"},
        {"empty file", ""},
    };
    for (const auto& [what, text] : damaged) {
        SCOPED_TRACE(what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        logged.clear();
        Write(file, text);

        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("STORAGE - "), std::string::npos);
        fs::path aside = file;
        aside += KeyValueStore::BAD_SUFFIX;
        EXPECT_EQ(Read(aside), text);

        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save().success);
        EXPECT_EQ(Read(aside), text);  // saving did not touch the damaged copy
        EXPECT_EQ(KeyValueStore(file).GetInt("fresh"), 1);
    }
}

TEST_F(KeyValueStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstOneSetAside) {
    Write(file, "first damage");
    KeyValueStore{file};
    Write(file, "second damage");
    KeyValueStore{file};
    fs::path first = file;
    first += ".bad";
    fs::path second = file;
    second += ".bad.1";
    EXPECT_EQ(Read(first), "first damage");
    EXPECT_EQ(Read(second), "second damage");
}

TEST_F(KeyValueStoreTest, SaveReportsFailureInsteadOfPretending) {
    EXPECT_FALSE(KeyValueStore().Save().success);  // memory only

    fs::create_directories(file);  // a folder where the file should be
    KeyValueStore store(file);
    store.SetInt("a", 1);
    const StoreResult result = store.Save();
    EXPECT_FALSE(result.success);
    EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace Kel::Engine
