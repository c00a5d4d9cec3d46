/*
 * Saves, damages and reopens a settings file and compares what a new KeyValueStore reads back with
 * what was set. The file has a header line, then one line per key with type, key and value split
 * by tabs; some tests write such text by hand to fake a crash or damage. The fixture collects
 * warnings, so a test can demand silence as well as a complaint. The last two tests put several
 * stores on one file, where Save has to merge its own changes into what the others saved.
 */
#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
        // Process id and test name keep test processes running at the same time out of each
        // other's folder. An id can come round again, so leftovers under the same name are cleared
        // first.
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
    // Declared after logged, so it is destroyed first: its handler appends to that vector.
    ScopedSubscription warnings;
};

TEST_F(KeyValueStoreTest, EveryTypeAndAwkwardTextSurvivesSaveAndLoad) {
    // Tabs and line ends separate fields and lines in the file, and a backslash starts an escape,
    // so these texts break a format that does not escape them. The NUL entry gives its length of
    // 8, or the literal would end after "nul".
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
            // The same texts serve as keys, which need the same escaping; the empty one becomes
            // "#key".
            store.SetString(texts[i] + "#key", "value " + std::to_string(i));
        }
        store.SetInt("GameCount", 42);
        // The magnitude of INT32_MIN is one more than INT32_MAX, so reading the digits first and
        // negating after would overflow.
        store.SetInt("min", INT32_MIN);
        store.SetFloat("volume", 0.1f);
        // Below the smallest normal float, about 1.18e-38, so it is a subnormal that some parsers
        // report as out of range. The floats are compared exactly below, so the file must hold
        // enough digits to give back the same value.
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
    // An int is not converted for the float getter: 3 is stored, yet the default 1.5 comes back.
    EXPECT_EQ(store.GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetInt("name", -1), -1);
    store.SetFloat("count", 2.5f);  // a set replaces the type too
    EXPECT_EQ(store.GetFloat("count"), 2.5f);
    // A key holds one value of one type, so the int 3 is gone and not merely hidden behind the
    // float.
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
    // This store got its keys from the file and set none itself; the save must still drop them all
    // from the disk.
    store.DeleteAll();
    ASSERT_TRUE(store.Save().success);
    EXPECT_FALSE(KeyValueStore(file).HasKey("a"));
}

TEST_F(KeyValueStoreTest, MissingFileStartsEmptyQuietlyAndSaveCreatesItsFolder) {
    const fs::path nested = folder / "deeper" / "still" / "settings.txt";
    // Unlike an empty file, which counts as damaged further down, a missing one is the normal
    // first start and logs nothing.
    KeyValueStore store(nested);
    EXPECT_FALSE(store.HasKey("x"));
    store.SetString("x", "y");
    ASSERT_TRUE(store.Save().success);
    EXPECT_EQ(KeyValueStore(nested).GetString("x"), "y");
    EXPECT_TRUE(logged.empty());
}

TEST_F(KeyValueStoreTest, CrashBetweenWriteAndRenameLeavesTheOldStoreReadable) {
    const fs::path firstSave =
        folder / ("." + file.filename().string() + std::string(DurableFile::MARK) + "Xy34Zw");
    // A valid header, so only its name marks it as a temporary.
    Write(firstSave, "tavrik-settings 1\n");
    EXPECT_FALSE(KeyValueStore(file).HasKey("Controls"));
    EXPECT_FALSE(fs::exists(firstSave));  // cleared even before the store was ever saved
    {
        KeyValueStore store(file);
        store.SetString("Controls", "old bindings");
        ASSERT_TRUE(store.Save().success);
    }
    // What a crash after writing the temporary file, before the rename, leaves behind.
    const fs::path temp =
        folder / ("." + file.filename().string() + std::string(DurableFile::MARK) + "Ab12Cd");
    // Breaks off inside the value with no line end. Were this read as the store, it would count as
    // damage and be logged.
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
    // Apart from the first two and the empty file, each text has a good header and one bad line.
    // The large int has 11 digits, beyond the 2147483647 an int32 can hold.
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
        // The cut-off text has a good line for "a" before the bad one, and even that is dropped: a
        // file is taken whole or not at all.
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
    // Braces are needed: KeyValueStore(file); would declare a new variable called file and never
    // open the path. Opening alone sets the damaged file aside, with no save.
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

    // Neither reading nor replacing the path as a file can work now, so the error has to reach the
    // caller through the result.
    fs::create_directories(file);  // a folder where the file should be
    KeyValueStore store(file);
    store.SetInt("a", 1);
    const StoreResult result = store.Save();
    EXPECT_FALSE(result.success);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(KeyValueStoreTest, ProcessesSavingAtOnceLoseNoConfirmedSaveAndNeverShowATornFile) {
    constexpr int SAVES = 40;
    {
        KeyValueStore store(file);
        store.SetString("Controls", "before");
        ASSERT_TRUE(store.Save().success);
    }
    // Each writer keeps one store open, as a running game does, and saves a key of its own after
    // every change; the reader opens the file again and again meanwhile.
    const auto start = [](const std::function<bool()>& work) {
        const pid_t pid = ::fork();
        // The child leaves through _exit and never returns into the test. Otherwise it would go on
        // to TearDown and delete the folder the others are using.
        if (pid == 0) {
            ::_exit(work() ? 0 : 1);
        }
        return pid;
    };
    const auto writer = [this](const std::string& who) {
        // who is copied into the inner function, which runs after the reference passed to writer
        // may have ended.
        return [this, who] {
            KeyValueStore store(file);
            for (int i = 0; i < SAVES; ++i) {
                // A key of its own for each save, so one lost save leaves one missing key; "last"
                // is the key both writers fight over.
                store.SetInt(who + "." + std::to_string(i), i);
                store.SetString("last", who);
                if (!store.Save().success) {
                    return false;
                }
            }
            return true;
        };
    };
    // Each start forks at once, so the three processes overlap; waiting begins only when all are
    // launched.
    const std::vector<pid_t> children = {
        start(writer("a")), start(writer("b")), start([this] {
            for (int i = 0; i < SAVES; ++i) {
                // "Controls" was saved before the forks and no writer changes it, so an open that
                // misses it has met a torn or absent file.
                if (KeyValueStore(file).GetString("Controls") != "before") {
                    return false;
                }
            }
            return true;
        })};
    for (const pid_t child : children) {
        // A failed fork gives -1, which waitpid would take to mean any child.
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "process " << child;
    }

    const KeyValueStore merged(file);
    for (const std::string who : {"a", "b"}) {
        for (int i = 0; i < SAVES; ++i) {
            // The default is -1 because a default of 0 would hide the loss of the first key, whose
            // value is 0.
            EXPECT_EQ(merged.GetInt(who + "." + std::to_string(i), -1), i) << who << i;
        }
    }
    EXPECT_EQ(merged.GetString("Controls"), "before");
    const std::string last = merged.GetString("last");
    EXPECT_TRUE(last == "a" || last == "b") << last;
    fs::path aside = file;
    aside += KeyValueStore::BAD_SUFFIX;
    // The children log into their own copies of logged, which this process does not see. A file
    // set aside is on disk, so it gives away a bad read in any of them.
    EXPECT_FALSE(fs::exists(aside));  // nobody ever read a damaged file
    EXPECT_TRUE(logged.empty());
}

TEST_F(KeyValueStoreTest, ASaveKeepsWhatAnotherStoreSavedUnlessItChangedTheSameKey) {
    KeyValueStore first(file);
    // Both open before the file exists, so each starts empty and second does not see what first
    // saves until its own save.
    KeyValueStore second(file);
    first.SetInt("volume", 3);
    first.SetInt("shared", 1);
    ASSERT_TRUE(first.Save().success);
    second.SetInt("shared", 2);
    // second does not hold "volume" yet, but the deletion must be remembered and applied to the
    // file. Its save turns volume 3, shared 1 into shared 2, name "kel".
    second.DeleteKey("volume");
    second.SetString("name", "kel");
    ASSERT_TRUE(second.Save().success);
    EXPECT_FALSE(second.HasKey("volume"));  // deleted here, after the other's save
    EXPECT_EQ(second.GetInt("shared"), 2);

    // Only "level" has changed since first's last save. Its shared 1 is already saved and no
    // longer a change, so the 2 on disk wins.
    first.SetInt("level", 4);
    ASSERT_TRUE(first.Save().success);
    // The save brought in what the other one saved, keys this one never touched included.
    EXPECT_EQ(first.GetString("name"), "kel");
    EXPECT_EQ(first.GetInt("shared"), 2);
    EXPECT_FALSE(first.HasKey("volume"));

    // Has to wipe "level" too, which second has never loaded. The set comes after the wipe, so
    // "fresh" alone survives.
    second.DeleteAll();
    second.SetInt("fresh", 1);
    ASSERT_TRUE(second.Save().success);
    const KeyValueStore reread(file);
    EXPECT_FALSE(reread.HasKey("level"));
    EXPECT_FALSE(reread.HasKey("name"));
    EXPECT_EQ(reread.GetInt("fresh"), 1);
}

}  // namespace
}  // namespace Kel::Engine
