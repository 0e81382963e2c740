/*
 * Builds small folder trees in temporary directories and checks how assets are looked up, where
 * the data folder ends up and how files are written, copied and deleted. The asset tests share one
 * root with two overlays, laid out so that the text read back names the folder it came from. Paths
 * holds its settings for the whole process, so the order of its calls matters: folders are set
 * before a look-up, and a reset comes between two ways of finding the data folder. Environment
 * variables and the working folder are process-wide too and are put back after use.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "support/TestApp.h"

namespace fs = std::filesystem;
using engine::Assets;
using engine::Files;
using engine::Paths;

namespace {

// Makes the missing parent folders first, since an ofstream does not create them. Binary mode
// keeps the text byte for byte.
void Put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A shipped folder and two overlays; the later overlay wins, then the earlier, then the root.
class AssetsTest : public testsupport::EngineTest {
protected:
    // Must stay above root, which is built from base.path(): members are initialised in the order
    // of their declaration.
    testsupport::TempDir base, first, second;
    fs::path root = base.path() / "assets";

    void SetUp() override {
        EngineTest::SetUp();
        // The names overlap on purpose: pic1 is in the root and the first overlay, pic2 in the
        // root alone, pic3 in both overlays but not in the root. Each step of the precedence thus
        // has a file that shows it.
        Put(root / "Level/json/pic1.json", "root pic1");
        Put(root / "Level/json/pic2.json", "root pic2");
        Put(root / "Textures/gray/a.png", "A");
        Put(root / "Textures/gray/b.jpg", "B");
        Put(root / "Textures/gray/notes.txt", "not a texture");
        Put(first.path() / "Level/json/pic1.json", "first pic1");
        Put(first.path() / "Level/json/pic3.txt", "first pic3");
        Put(first.path() / "Textures/gray/c.png", "C");
        Put(first.path() / "Textures/gray/a.png", "A from overlay");
        Put(second.path() / "Level/json/pic3.txt", "second pic3");
        // Lies beside the asset root, one level up. "../outside" would reach it if parent steps
        // were followed, so a miss in the tests means a refusal and not an absent file.
        Put(base.path() / "outside.json", "secret");
        Paths::SetAssetRoot(root.string());
        Paths::AddAssetOverlay(first.str());
        Paths::AddAssetOverlay(second.str());
    }
};

// Runs each path through all the look-up calls, which have to agree. For "Level/json/pic1" the
// second overlay has no match, the first has pic1.json, and the root's copy is never reached.
TEST_F(AssetsTest, PathWithoutExtensionFindsTheFirstFolderThatHasIt) {
    struct Case {
        const char* path;
        const char* text;  // nullptr: not found
    };
    const Case cases[] = {
        {"Level/json/pic1", "first pic1"},
        {"Level/json/pic2", "root pic2"},
        {"Level/json/pic3", "second pic3"},
        {"Level/json/pic1.json", "first pic1"},
        {"Level/json/nothere", nullptr},
        {"Level/json", nullptr},  // a folder is not a resource
        {"../outside", nullptr},
        {"Level/../../outside", nullptr},
        {"/etc/hostname", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Assets::Exists(c.path), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(Assets::ReadText(c.path), c.text);
            EXPECT_TRUE(fs::path(Assets::ResolvePath(c.path)).is_absolute());
        } else {
            // A miss has three forms: ResolvePath gives an empty string, ReadText throws and
            // TryReadText returns nullopt.
            EXPECT_EQ(Assets::ResolvePath(c.path), "");
            EXPECT_THROW(Assets::ReadText(c.path), std::runtime_error);
            EXPECT_EQ(Assets::TryReadText(c.path), std::nullopt);
        }
    }
}

TEST_F(AssetsTest, ExtensionListDecidesWhatMatches) {
    // pic3 exists as .txt alone, so the same path is found or missed by the list given.
    EXPECT_TRUE(Assets::Exists("Level/json/pic3", {".txt"}));
    EXPECT_FALSE(Assets::Exists("Level/json/pic3", {".json"}));
    // The file is b.jpg, so the image extensions have to include .jpg.
    auto bytes = Assets::ReadBytes("Textures/gray/b", Assets::ImageExtensions());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "B");
}

TEST_F(AssetsTest, ListFolderMergesAllFoldersByName) {
    // a is in both the root and the first overlay but is listed once, b comes from the root and c
    // from the overlay. Names come sorted and without extension, and the default list leaves out
    // notes.txt.
    EXPECT_EQ(Assets::ListFolder("Textures/gray"), (std::vector<std::string>{"a", "b", "c"}));
    // An empty list means no filter, so notes appears as well.
    EXPECT_EQ(Assets::ListFolder("Textures/gray", {}), (std::vector<std::string>{"a", "b", "c", "notes"}));
    EXPECT_EQ(Assets::ReadText("Textures/gray/a"), "A from overlay");
    // A missing folder and one outside the root both give an empty list, not an exception.
    EXPECT_TRUE(Assets::ListFolder("Textures/none").empty());
    EXPECT_TRUE(Assets::ListFolder("..").empty());
}

TEST_F(AssetsTest, WithoutOverlaysOnlyTheRootIsSearched) {
    Paths::ClearAssetOverlays();
    EXPECT_EQ(Assets::ReadText("Level/json/pic1"), "root pic1");
    // pic3 was in the overlays alone, so nothing is left to find.
    EXPECT_FALSE(Assets::Exists("Level/json/pic3"));
}

// Environment variables set for one test and put back afterwards.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The old value is copied into a string
    // because the pointer from getenv may not survive the setenv that follows.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable was not set before, which differs from set to an empty string, so
    // the destructor knows whether to restore or unset it.
    std::optional<std::string> old_;
};

using PathsTest = testsupport::EngineTest;

TEST_F(PathsTest, DataFolderFollowsXdgThenHomeAndIsCreated) {
    testsupport::TempDir tmp;
    Paths::SetAppName("someapp");
    {
        ScopedEnv xdg("XDG_DATA_HOME", (tmp.path() / "xdg").c_str());
        EXPECT_EQ(Paths::persistentDataPath(), (tmp.path() / "xdg" / "someapp").string());
        EXPECT_TRUE(fs::is_directory(tmp.path() / "xdg" / "someapp"));
    }
    // Starts Paths afresh so that the next call works the folder out again from the changed
    // environment. The app name is given again after it.
    Paths::ResetForTests();
    Paths::SetAppName("someapp");
    {
        // Has to be unset, not just left alone: a value from the machine running the test would
        // win over HOME.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", tmp.str().c_str());
        EXPECT_EQ(Paths::persistentDataPath(), (tmp.path() / ".local/share/someapp").string());
        EXPECT_TRUE(fs::is_directory(tmp.path() / ".local/share/someapp"));
    }
    Paths::SetPersistentDataPath((tmp.path() / "given/deeper").string());
    // A folder given outright is taken as it is, with no app name added, and its missing parents
    // are created.
    EXPECT_EQ(Paths::persistentDataPath(), (tmp.path() / "given/deeper").string());
    EXPECT_TRUE(fs::is_directory(tmp.path() / "given/deeper"));

    // A plain file where a folder is needed makes creation fail. The setter accepts the path, and
    // the error comes from the getter.
    Put(tmp.path() / "blocker", "file");
    Paths::SetPersistentDataPath((tmp.path() / "blocker/sub").string());
    EXPECT_THROW(Paths::persistentDataPath(), std::runtime_error);

    // A relative folder (--data-dir data) is resolved once against the working folder of the
    // start: a later change of working folder does not move it, and its files' URLs read back.
    const fs::path before = fs::current_path();
    fs::current_path(tmp.path());
    Paths::SetPersistentDataPath("rel/data/");
    // Back before the folder is asked for: if the relative path were resolved that late, it would
    // land under the old working folder. The result also loses the trailing slash of "rel/data/".
    fs::current_path(before);
    EXPECT_EQ(Paths::persistentDataPath(), (tmp.path() / "rel/data").string());
    EXPECT_TRUE(fs::is_directory(tmp.path() / "rel/data"));
}

TEST_F(PathsTest, DefaultAssetRootIsAnExistingFolderAndOverlaysComeFirst) {
    EXPECT_TRUE(fs::is_directory(Paths::assetRoot())) << Paths::assetRoot();
    Paths::AddAssetOverlay("/a");
    Paths::AddAssetOverlay("/b");
    // Last added comes first and the root stays at the end.
    EXPECT_EQ(Paths::assetSearchPath(), (std::vector<std::string>{"/b", "/a", Paths::assetRoot()}));
}

using FilesTest = testsupport::EngineTest;

TEST_F(FilesTest, WriteReplacesWholeFileAndLeavesNoTemporary) {
    testsupport::TempDir tmp;
    std::string file = (tmp.path() / "U1.png").string();
    // Far longer than the four bytes that follow, so any remainder of the old content would show
    // in the read-back.
    Files::WriteText(file, std::string(10000, 'o'));
    Files::WriteBytes(file, {0, 1, 2, 255});
    EXPECT_EQ(Files::ReadBytes(file), (std::vector<uint8_t>{0, 1, 2, 255}));
    // The exact listing also proves that no helper file stayed beside the target.
    EXPECT_EQ(Files::ListFiles(tmp.str()), (std::vector<std::string>{"U1.png"}));
    // Writing does not create missing folders, unlike CreateFolder below.
    EXPECT_THROW(Files::WriteText((tmp.path() / "no/such/folder/x").string(), "x"), std::runtime_error);
}

TEST_F(FilesTest, CopyNeverOverwritesAndDeleteReportsWhatItDid) {
    testsupport::TempDir tmp;
    std::string a = (tmp.path() / "a.csv").string(), b = (tmp.path() / "b.csv").string();
    Files::WriteText(a, "first");
    Files::WriteText(b, "second");
    EXPECT_THROW(Files::Copy(a, b), std::runtime_error);
    EXPECT_EQ(Files::ReadText(b), "second");
    EXPECT_TRUE(Files::Delete(b));
    // Deleting a file that is already gone answers false and does not throw.
    EXPECT_FALSE(Files::Delete(b));
    // The same copy that was refused above succeeds now that the target is gone.
    Files::Copy(a, b);
    EXPECT_EQ(Files::ReadText(b), "first");
    EXPECT_THROW(Files::Copy((tmp.path() / "missing").string(), (tmp.path() / "c").string()),
                 std::runtime_error);
    EXPECT_THROW(Files::ReadText((tmp.path() / "missing").string()), std::runtime_error);

    Files::CreateFolder((tmp.path() / "CSV/inner").string());
    EXPECT_TRUE(Files::FolderExists((tmp.path() / "CSV/inner").string()));
    EXPECT_FALSE(Files::Exists((tmp.path() / "CSV").string())) << "a folder is not a file";
}

}  // namespace
