// The load and save protocol over the local files: first run, round trips, the backup, damaged
// files kept aside, failures and refusals.
#include "persistence/GameSaveHandler.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SaveFolder.h"
#include "persistence/StorageServiceLocal.h"

namespace Kel {
namespace {

// Drives one handler over local files in a test folder and checks, after each request, the record
// in memory, the files on disk and the messages logged. SetUp counts the completion events,
// SaveLevel adds to the record and writes it, and LoadedLevels reads the files through a second
// handler, so what it returns comes from the disk and not from the first handler's memory. Load
// must come before SaveLevel, since there is no record until then. LateStorage replaces the files
// where a test needs a request to stay unanswered.
class GameSaveHandlerTest : public SaveFolder {
protected:
    void SetUp() override {
        SaveFolder::SetUp();
        handler.OnLoadComplete.Subscribe([this] { ++loads; });
        handler.OnSaveComplete.Subscribe([this] { ++saves; });
    }

    // Saves a record with one more completed level than the last.
    void SaveLevel(int level) {
        // The entry goes straight into the record, so nothing here removes a duplicate, and Data()
        // must not be null.
        handler.Data()->levels.push_back({1, level, true});
        handler.Save();
    }
    std::vector<LevelResult> LoadedLevels() {
        // The language given here only matters for a new record, and the callers compare levels
        // alone.
        GameSaveHandler other(storage, Language::English);
        other.Load();
        return other.Data()->levels;
    }

    // Members are built in declaration order, so storage must stand before the handler that takes
    // it.
    StorageServiceLocal storage{folder};
    GameSaveHandler handler{storage, Language::German};
    int loads = 0;
    int saves = 0;
};

TEST_F(GameSaveHandlerTest, AFirstRunLoadsANewRecordInTheSystemLanguageAndWritesNothing) {
    EXPECT_FALSE(handler.IsDataReady());
    EXPECT_EQ(handler.Data(), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"SAVE - Savegame not loaded!!!"});
    handler.Load();
    ASSERT_TRUE(handler.IsDataReady());
    GameSave expected(Language::German);
    EXPECT_EQ(*handler.Data(), expected);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(Files().empty());
    // False says that nothing was read from storage; the load still completes, with a new record
    // and one OnLoadComplete event.
    EXPECT_NE(std::find(infos.begin(), infos.end(), "SAVE - Loading complete: False"), infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), "SAVE - Initialisation"), infos.end());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(GameSaveHandlerTest, ASavedRecordLoadsBackAndThePreviousFileBecomesTheBackup) {
    handler.Load();
    SaveLevel(1);
    // The first save finds no earlier file, so there is nothing to turn into a backup yet.
    EXPECT_EQ(Files(), std::vector<std::string>{"tavrik.sav"});
    const std::string first = ReadBytes(file);
    SaveLevel(2);
    EXPECT_EQ(Files(), (std::vector<std::string>{"tavrik.sav", "tavrik.sav.bak"}));
    EXPECT_EQ(ReadBytes(Beside(".bak")), first);
    EXPECT_EQ(LoadedLevels(), (std::vector<LevelResult>{{1, 1, true}, {1, 2, true}}));
    EXPECT_EQ(saves, 2);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(GameSaveHandlerTest, ADamagedFileReadsTheBackupAndIsKeptAsideAtTheNextSave) {
    handler.Load();
    SaveLevel(1);
    SaveLevel(2);
    const std::string good = ReadBytes(file);
    // Half a stream lacks its end record at least, so it cannot be read as a shorter but valid
    // save.
    const std::string cut = good.substr(0, good.size() / 2);
    WriteBytes(file, cut);

    handler.Load();
    // The backup is one save behind: it was the main file before level 2 was added, so it holds
    // level 1 alone.
    EXPECT_EQ(handler.Data()->levels, (std::vector<LevelResult>{{1, 1, true}}));
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "STORAGE - Invalid or corrupted file!"),
              warnings.end());
    EXPECT_EQ(ReadBytes(file), cut) << "loading changes no file";

    // Drops the warnings of the load, so that the count below covers the save alone.
    warnings.clear();
    SaveLevel(3);
    // The damaged bytes get a name of their own, and the backup that the load relied on is still
    // there.
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"tavrik.sav", "tavrik.sav.bak", "tavrik.sav.damaged-1"}));
    EXPECT_EQ(ReadBytes(Beside(".damaged-1")), cut);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string() + " is damaged (byte "), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("kept as " + Beside(".damaged-1").string()), std::string::npos);
    // Level 2 is gone for good: the save started from the backup's record {1} and added 3.
    EXPECT_EQ(LoadedLevels(), (std::vector<LevelResult>{{1, 1, true}, {1, 3, true}}));

    // A second damaged file takes the next free number.
    WriteBytes(file, "junk");
    // No load comes between the damage and this save, so it is the save itself that examines the
    // file it is about to replace.
    SaveLevel(4);
    EXPECT_EQ(ReadBytes(Beside(".damaged-2")), "junk");
    EXPECT_EQ(ReadBytes(Beside(".damaged-1")), cut);
}

TEST_F(GameSaveHandlerTest, ADamagedFileWithoutABackupGivesANewRecord) {
    // The length is given because the text starts with a zero byte; without it the string would
    // end there and the file would be empty.
    WriteBytes(file, std::string("\0\1\2", 3));
    handler.Load();
    EXPECT_EQ(*handler.Data(), GameSave(Language::German));
    EXPECT_NE(std::find(infos.begin(), infos.end(), "SAVE - Initialisation"), infos.end());
    ASSERT_FALSE(errors.empty());
    // Byte 0 is a valid header type, but the four-byte root id that starts at byte 1 has only two
    // bytes left.
    EXPECT_NE(errors.back().find(file.string() + ": byte 1: the stream ends inside the header"),
              std::string::npos)
        << errors.back();
}

TEST_F(GameSaveHandlerTest, AFolderRemovedMeanwhileIsMadeAgainAndTheRecordWritten) {
    handler.Load();
    std::filesystem::remove_all(folder);
    SaveLevel(1);
    EXPECT_FALSE(handler.LastWriteFailed());
    EXPECT_EQ(LoadedLevels(), (std::vector<LevelResult>{{1, 1, true}}));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(GameSaveHandlerTest, AFailedWriteIsReportedToTheCallerAndTheNextSaveWritesTheRecord) {
    handler.Load();
    std::filesystem::remove_all(folder);
    // A plain file under the folder's name makes creating the folder fail, which forces the write
    // error.
    WriteBytes(folder, "a file where the folder goes");
    SaveLevel(1);
    // OnSaveComplete fires for a failed write too, so a caller must ask LastWriteFailed for the
    // result.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(handler.LastWriteFailed());
    EXPECT_NE(
        std::find(warnings.begin(), warnings.end(), "STORAGE - Error during write operation!"),
        warnings.end());
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(errors.back().starts_with("cannot create the folder " + folder.string()))
        << errors.back();
    EXPECT_NE(std::find(infos.begin(), infos.end(), "SAVE - Saving complete: False"), infos.end());
    EXPECT_EQ(handler.Data()->levels.size(), 1u);
    // If the failure left the operation open, the next Save would be refused as already in
    // progress.
    EXPECT_FALSE(handler.OperationInProgress());

    std::filesystem::remove(folder);
    SaveLevel(2);
    EXPECT_FALSE(handler.LastWriteFailed());
    // Level 1 is on disk now because the failed save left it in the record in memory.
    EXPECT_EQ(LoadedLevels(), (std::vector<LevelResult>{{1, 1, true}, {1, 2, true}}));
}

TEST_F(GameSaveHandlerTest, ClearSavesANewRecordAndCloseReturnsToTheStart) {
    handler.Load();
    SaveLevel(1);
    handler.Clear();
    EXPECT_EQ(LoadedLevels(), std::vector<LevelResult>{});
    handler.CloseSave();
    EXPECT_FALSE(handler.IsDataReady());
    EXPECT_FALSE(handler.IsLoaded());
    // Clears earlier messages, so the comparison below sees only what Save logs without a record.
    errors.clear();
    handler.Save();
    EXPECT_EQ(errors, std::vector<std::string>{"SAVE - Save Failed (Nothing to write!)"});
    EXPECT_EQ(saves, 3);
}

// A back end that answers later, to see the requests made meanwhile refused.
class LateStorage final : public StorageService {
public:
    void Initialize() override {}
    void Write(std::string_view, const GameSave&, WriteCallback callback) override {
        // Keeping the callback without calling it leaves the handler's operation open until the
        // test answers.
        pendingWrite = std::move(callback);
    }
    void Read(std::string_view, ReadCallback callback) override {
        pendingRead = std::move(callback);
    }
    WriteCallback pendingWrite;
    ReadCallback pendingRead;
};

TEST_F(GameSaveHandlerTest, RequestsWhileAnOperationIsInProgressAreRefused) {
    // Declared before the handler, so it is destroyed after it.
    LateStorage late;
    GameSaveHandler slow(late, Language::English);
    int started = 0;
    slow.OnLoadStarted.Subscribe([&] { ++started; });
    slow.OnSaveStarted.Subscribe([&] { ++started; });
    slow.Load();
    EXPECT_TRUE(slow.OperationInProgress());
    slow.Load();
    slow.Save();
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "SAVE - Can't load as another operation is already in progress",
                          "SAVE - Can't save as another operation is already in progress"}));
    // One counter serves both events, so 1 means that neither refused request announced a start.
    EXPECT_EQ(started, 1);
    // An answer without a record ends the operation and, as on a first run, leaves the handler
    // with a new record.
    late.pendingRead(std::nullopt, false);
    EXPECT_TRUE(slow.IsDataReady());
    EXPECT_FALSE(slow.OperationInProgress());
}

}  // namespace
}  // namespace Kel
