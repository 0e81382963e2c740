/*
 * Runs photo import from encoded bytes on disk to a picture the game lists and opens, and checks
 * what stays behind when an import fails, is cancelled or was cut off. Two case tables feed one
 * test body each, for accepted formats and for refused files; single tests cover cropping,
 * background jobs, sweeping, a replaced catalogue and removal. ImportNow works within the call and
 * throws, while Start hands its outcome to callbacks. The tests look at the shared stores behind
 * OwnPictures, DataLevel and engine::Prefs, so results of queued work are checked after
 * engine::Jobs::WaitAll or DataLevel::DrainSaveTasks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "catalog/CatalogInstaller.h"
#include "common/TexturePool.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "lowpoly/RgbImage.h"
#include "photo/OwnPictures.h"
#include "photo/PhotoDecoder.h"
#include "photo/PhotoError.h"
#include "photo/PhotoImport.h"
#include "puzzle/DataLevel.h"
#include "PhotoFixture.h"

namespace fs = std::filesystem;
using testsupport::PhotoFormat;

namespace {

// Mean red minus mean blue of a PNG: positive for the reddish half of the test photo.
double RedOverBlue(const std::string& pngPath) {
    const lowpoly::RgbImage image = lowpoly::RgbImage::Load(pngPath);
    // Channels are bytes, so the result lies between -255 and 255; an image that is (220, 60, 30)
    // throughout gives 190. An image without pixels gives 0/0, a NaN that fails the comparisons
    // made with it.
    double red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            red += image.Pixel(x, y)[0];
            blue += image.Pixel(x, y)[2];
        }
    return (red - blue) / (static_cast<double>(image.width()) * image.height());
}

// The share of a PNG's pixels that are pure-looking green (the GIF's second frame).
double GreenShare(const std::string& pngPath) {
    const lowpoly::RgbImage image = lowpoly::RgbImage::Load(pngPath);
    int green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t* p = image.Pixel(x, y);
            // The limits allow slight colour shifts: (10, 230, 20) counts, while (60, 255, 0) does
            // not, because 60 is not below 60.
            if (p[1] > 200 && p[0] < 60 && p[2] < 60) ++green;
        }
    // The cast comes before the division; in integers, 300 green pixels of 1000 would give 0
    // instead of 0.3.
    return static_cast<double>(green) / (image.width() * image.height());
}

struct FormatCase {
    const char* file;
    PhotoFormat format;
};

// GoogleTest builds a new fixture object for each case, and the test counts on starting with no
// listed picture.
class PhotoFormats : public PhotoTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(PhotoFormats, PhotoBecomesAListedPlayablePicture) {
    const FormatCase c = GetParam();
    const OwnPicture made = PhotoImport::ImportNow({Photo(c.file, c.format), 100, std::nullopt});

    EXPECT_TRUE(OwnPictures::IsOwnName(made.name));
    EXPECT_EQ(made.name.find("holiday"), std::string::npos);  // never from the file name
    EXPECT_EQ(made.pieces, 100);
    // An ASSERT, because the next line indexes the list and element 0 of an empty one must not be
    // touched.
    ASSERT_EQ(OwnPictures::List().size(), 1u);
    EXPECT_EQ(OwnPictures::List()[0].name, made.name);

    // The game opens it like any picture: the level is read from the data folder.
    DataLevelSavePtr record = DataLevel::Instance()->OpenLevel(made.name, Define::LevelType::normal);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->levelData.pieceCount(), 100);
    EXPECT_EQ(record->polys.size(), 100u);

    // The source photo is coloured, so swapping the grey and the colour file would fail both of
    // these checks.
    EXPECT_TRUE(lowpoly::RgbImage::Load(OwnPictures::GrayPath(made.name)).IsGray());
    EXPECT_FALSE(lowpoly::RgbImage::Load(OwnPictures::ColourPath(made.name)).IsGray());
    EXPECT_TRUE(TexturePool::Instance()->GetTexture(made.name));
    // A GIF gives its first frame, not the all-green second one.
    EXPECT_LT(GreenShare(OwnPictures::ColourPath(made.name)), 0.05);
}

// "holiday." is eight characters long, so substr(8) leaves "png" or "jpg" as the test name. A new
// case must keep that prefix and bring an ending of its own, since names have to be unique and
// hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachFormat, PhotoFormats,
                         ::testing::Values(FormatCase{"holiday.png", PhotoFormat::Png},
                                           FormatCase{"holiday.jpg", PhotoFormat::Jpeg},
                                           FormatCase{"holiday.bmp", PhotoFormat::Bmp},
                                           FormatCase{"holiday.gif", PhotoFormat::Gif}),
                         [](const auto& info) { return std::string(info.param.file).substr(8); });

struct BadCase {
    // Selects the branch in Prepare, labels failures and becomes the test name. A name that
    // matches no branch gets no file and so behaves like "missing.jpg".
    const char* what;
    PhotoError::Kind kind;
    const char* message;  // a part of the sentence the player reads
};

class PhotoBadInput : public PhotoTest, public ::testing::WithParamInterface<BadCase> {
protected:
    // The file of each case, made here.
    std::string Prepare(const std::string& what) {
        const std::string path = photos() + "/" + what;
        // Whole, valid files that the cut and patched cases start from; each case then differs
        // from a good photo in one respect.
        const auto png = testsupport::EncodePhoto(testsupport::MakePhoto(200, 150), PhotoFormat::Png);
        const auto jpeg = testsupport::EncodePhoto(testsupport::MakePhoto(200, 150), PhotoFormat::Jpeg);
        if (what == "notes.txt") testsupport::WriteFile(path, {'h', 'e', 'l', 'l', 'o', '\n'});
        // Opens without trouble but holds nothing to recognise, hence NotAnImage in the table and
        // not Unreadable.
        if (what == "empty.png") testsupport::WriteFile(path, {});
        if (what == "cut.png") testsupport::WriteFile(path, {png.begin(), png.begin() + png.size() / 2});
        if (what == "cut.jpg") testsupport::WriteFile(path, {jpeg.begin(), jpeg.begin() + jpeg.size() / 2});
        for (const PhotoFormat format : {PhotoFormat::Gif, PhotoFormat::Bmp}) {
            const auto whole = testsupport::EncodePhoto(testsupport::MakePhoto(200, 150), format);
            const std::string cut = format == PhotoFormat::Gif ? "cut.gif" : "cut.bmp";
            if (what == cut) testsupport::WriteFile(path, {whole.begin(), whole.begin() + whole.size() / 2});
        }
        // Shares its kind with a plain text file, so the message "not supported" is what tells the
        // two apart.
        if (what == "run-length.bmp") testsupport::WriteFile(path, testsupport::RunLengthBmp(200, 150));
        if (what == "overfull-table.jpg") testsupport::WriteFile(path, testsupport::WithOverfullHuffmanTable(jpeg));
        // Declares 81 million pixels over the data of a 200 x 150 photo, so the refusal has to
        // come from the declared size.
        if (what == "bomb.jpg") testsupport::WriteFile(path, testsupport::JpegDeclaring(jpeg, 9000, 9000));
        // One declared side is 0. The table expects Damaged here, not the TooSmall of the 8 x 8
        // photo.
        if (what == "frameless.jpg") testsupport::WriteFile(path, testsupport::JpegDeclaring(jpeg, 0, 150));
        // Twelve bytes are the 8-byte PNG signature and the length of the first chunk: enough to
        // know the format, too little to hold a size.
        if (what == "header-only.png") testsupport::WriteFile(path, {png.begin(), png.begin() + 12});
        if (what == "bomb.png") testsupport::WriteFile(path, testsupport::PngDeclaring(100000, 100000));
        // The largest value a 32-bit side can hold; read as a signed int it would be -1 and pass a
        // simple upper limit. The product of the sides still fits in 64 unsigned bits, but not
        // once multiplied by the bytes per pixel. The message must show 4294967295, so the sides
        // have to stay unsigned up to there.
        if (what == "widest-bomb.png") testsupport::WriteFile(path, testsupport::PngDeclaring(0xFFFFFFFFu, 0xFFFFFFFFu));
        if (what == "tiny.png")
            testsupport::WriteFile(path, testsupport::EncodePhoto(testsupport::MakePhoto(8, 8), PhotoFormat::Png));
        if (what == "folder.png") fs::create_directories(path);
        if (what == "blocked-data-folder") {
            // Where the thumbnails go a file stands: the data folder cannot take the picture.
            testsupport::WriteFile(data() + "/gray", {'x'});
            // The photo itself is good, so reading and converting succeed and the failure comes
            // from saving.
            return Photo("fine.png", PhotoFormat::Png);
        }
        return path;  // "missing.jpg" stays missing
    }
};

TEST_P(PhotoBadInput, ClearMessageAndNothingLeftBehind) {
    const BadCase c = GetParam();
    const std::string path = Prepare(c.what);
    // Taken after Prepare, because the blocked-data-folder case itself puts a file into the data
    // folder, which would otherwise look like something the import left.
    const auto before = DataFiles();
    try {
        PhotoImport::ImportNow({path, 100, std::nullopt});
        // FAIL returns from the test and does not throw, so the catch below is not entered. An
        // exception of another type leaves the body and GoogleTest reports it as a failure.
        FAIL() << c.what << " was imported";
    } catch (const PhotoError& e) {
        EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find(photos()), std::string::npos) << "no paths in a player's message";
    }
    EXPECT_TRUE(OwnPictures::List().empty());
    // Comparing whole listings also catches temporary files, whatever they are called.
    EXPECT_EQ(DataFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhotoBadInput,
    ::testing::Values(BadCase{"notes.txt", PhotoError::Kind::NotAnImage, "not a picture"},
                      BadCase{"empty.png", PhotoError::Kind::NotAnImage, "not a picture"},
                      BadCase{"folder.png", PhotoError::Kind::NotAnImage, "not a picture"},
                      BadCase{"cut.png", PhotoError::Kind::Damaged, "damaged or incomplete"},
                      BadCase{"cut.jpg", PhotoError::Kind::Damaged, "damaged or incomplete"},
                      BadCase{"cut.gif", PhotoError::Kind::Damaged, "damaged or incomplete"},
                      BadCase{"cut.bmp", PhotoError::Kind::Damaged, "damaged or incomplete"},
                      BadCase{"run-length.bmp", PhotoError::Kind::NotAnImage, "not supported"},
                      BadCase{"overfull-table.jpg", PhotoError::Kind::Damaged, "damaged or incomplete"},
                      BadCase{"header-only.png", PhotoError::Kind::Damaged, "damaged or incomplete"},
                      BadCase{"bomb.png", PhotoError::Kind::TooLarge, "100000 x 100000 pixels"},
                      BadCase{"bomb.jpg", PhotoError::Kind::TooLarge, "9000 x 9000 pixels"},
                      BadCase{"frameless.jpg", PhotoError::Kind::Damaged, "damaged or incomplete"},
                      BadCase{"widest-bomb.png", PhotoError::Kind::TooLarge, "4294967295 x 4294967295 pixels"},
                      BadCase{"tiny.png", PhotoError::Kind::TooSmall, "too small"},
                      BadCase{"missing.jpg", PhotoError::Kind::Unreadable, "cannot be opened"},
                      BadCase{"blocked-data-folder", PhotoError::Kind::CannotSave, "cannot be saved"}),
    [](const auto& info) {
        // Turns "cut.png" into "cut_png", as test names allow no dots or dashes. Two cases that
        // differ just in such a character would collide. The cast matters because isalnum is
        // undefined for negative char values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// JPEG files whose scans the photo fuzz target damaged (stb read past a table on them) are
// damaged photos to the player, not a crash.
TEST_F(PhotoTest, DamagedOrOversizedFilesFoundByFuzzingAreRefused) {
    const char* source = std::getenv("POLY_SOURCE_DIR");
    // Stops here on null, since building a std::string from a null pointer is undefined.
    ASSERT_NE(source, nullptr) << "POLY_SOURCE_DIR names the source tree";
    for (int i = 1; i <= 4; ++i) {
        const std::string seed = std::string(source) + "/fuzz/corpus/photo/jpeg-damaged-scan-" + std::to_string(i);
        std::ifstream in(seed, std::ios::binary);
        ASSERT_TRUE(in) << seed;
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            PhotoDecoder::Decode(bytes);
            // ADD_FAILURE does not return, so the remaining seeds are still tried after one has
            // decoded.
            ADD_FAILURE() << seed << " decoded";
        } catch (const PhotoError& e) {
            EXPECT_EQ(e.kind(), PhotoError::Kind::Damaged) << seed << ": " << e.what();
        }
    }
    // A BMP stored top row first, whose negative height passed the cap (found by the same target).
    std::ifstream in(std::string(source) + "/fuzz/corpus/photo/bmp-top-down-over-cap", std::ios::binary);
    ASSERT_TRUE(in);
    const std::vector<uint8_t> over((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        PhotoDecoder::Decode(over);
        ADD_FAILURE() << "decoded";
    } catch (const PhotoError& e) {
        // The cap must apply to the magnitude of the height: as a signed number, -9000 lies below
        // any positive limit.
        EXPECT_EQ(e.kind(), PhotoError::Kind::TooLarge) << e.what();
    }
}

// A process killed during an import leaves its temporary files and the files of a picture no
// record lists; the next start sweeps them, and keeps every listed picture and every other file.
TEST_F(PhotoTest, TheStartSweepsWhatAKilledImportLeftAndKeepsTheRest) {
    const OwnPicture kept = PhotoImport::ImportNow({Photo("kept.png", PhotoFormat::Png), 100, std::nullopt});
    // The same kind of file as the orphan's "U" file below; this one must stay because its picture
    // is listed.
    testsupport::WriteFile(data() + "/U" + kept.name + ".png", {'p'});
    const auto listedFiles = DataFiles();
    // "photo-" with twelve hexadecimal digits counts as an own picture's name, so the sweep may
    // judge it; "photo-xyz" below does not have that form and stays.
    const std::string orphan = "photo-0123456789ab";
    // A temporary file ends in a process id. One with the id of this running process is expected
    // to stay, while those ending in 999999999 go.
    const std::string self = std::to_string(::getpid());
    const std::vector<std::string> leftovers = {
        "Level/json/" + orphan + ".json", "gray/" + orphan + ".png", "photos/" + orphan + ".png",
        "U" + orphan + ".png", "gray/" + orphan + ".png.tmp-999999999", "Level/json/x.json.tmp-999999999",
        "Ugrid.png.tmp-999999999"};
    const std::vector<std::string> others = {"Ushipped.png", "gray/" + orphan + ".png.tmp-" + self, "photos/notes.txt",
                                             "Level/json/photo-xyz.json"};
    for (const auto& file : leftovers) testsupport::WriteFile(data() + "/" + file, {'x'});
    for (const auto& file : others) testsupport::WriteFile(data() + "/" + file, {'x'});

    // The result counts files, not pictures: seven here, four of them belonging to the one orphan.
    EXPECT_EQ(OwnPictures::SweepLeftovers(), static_cast<int>(leftovers.size()));
    for (const auto& file : leftovers) EXPECT_FALSE(fs::exists(data() + "/" + file)) << file;
    for (const auto& file : others) EXPECT_TRUE(fs::exists(data() + "/" + file)) << file;
    for (const auto& file : listedFiles) EXPECT_TRUE(fs::exists(data() + "/" + file)) << file;
    ASSERT_EQ(OwnPictures::List().size(), 1u);

    // A store that had to be started afresh says nothing of what the player has: nothing goes.
    testsupport::WriteFile(data() + "/U" + orphan + ".png", {'x'});
    // Closed before the file is overwritten and reset before it is opened again, so that Open
    // meets the unreadable bytes instead of values already loaded.
    engine::Prefs::Close();
    engine::Prefs::ResetForTests();
    testsupport::WriteFile(data() + "/prefs.db", {'n', 'o', 't', ' ', 'a', ' ', 'd', 'b'});
    engine::Prefs::Open(data());
    EXPECT_EQ(OwnPictures::SweepLeftovers(), 0);
    EXPECT_TRUE(fs::exists(data() + "/U" + orphan + ".png"));
    // With the records gone, the kept picture looks just like an orphan; sweeping on an empty list
    // would delete what the player made.
    EXPECT_TRUE(fs::exists(OwnPictures::LevelPath(kept.name)));
}

TEST_F(PhotoTest, SamePhotoTwiceGivesTwoPictures) {
    const std::string path = Photo("same.png", PhotoFormat::Png);
    const OwnPicture a = PhotoImport::ImportNow({path, 100, std::nullopt});
    const OwnPicture b = PhotoImport::ImportNow({path, 100, std::nullopt});
    // The same file with the same settings still gets a new name, so the second import cannot
    // overwrite the first.
    EXPECT_NE(a.name, b.name);
    const auto list = OwnPictures::List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, b.name);  // newest first
    EXPECT_EQ(list[1].name, a.name);
}

TEST_F(PhotoTest, CropFrameChoosesTheSquare) {
    const std::string path = Photo("wide.png", PhotoFormat::Png, 400, 200);
    // The left and right squares of a 2:1 photo: red on the left, blue on the right.
    const OwnPicture left = PhotoImport::ImportNow({path, 100, std::array<double, 4>{0, 0, 0.5, 1}});
    const OwnPicture right = PhotoImport::ImportNow({path, 100, std::array<double, 4>{0.5, 0, 0.5, 1}});
    EXPECT_GT(RedOverBlue(OwnPictures::ColourPath(left.name)), 50);
    EXPECT_LT(RedOverBlue(OwnPictures::ColourPath(right.name)), -50);
    // 0.7 + 0.5 reaches 1.2, past the right edge. A frame outside the photo is the caller's
    // mistake, so it is an invalid_argument and not a PhotoError for the player.
    EXPECT_THROW(PhotoImport::ImportNow({path, 100, std::array<double, 4>{0.7, 0, 0.5, 1}}), std::invalid_argument);
}

TEST_F(PhotoTest, JobDeliversTheListedPictureAndCancelLeavesNothing) {
    const std::string path = Photo("big.jpg", PhotoFormat::Jpeg, 1600, 1200);
    // The callbacks hold these locals by reference, so the jobs must have ended before the test
    // returns; WaitAll sees to that.
    std::string doneName, failure;
    bool cancelled = false;
    engine::JobHandle job = PhotoImport::Start(
        {path, 250, std::nullopt}, [&](const OwnPicture& p) { doneName = p.name; },
        [&](const std::string& m) { failure = m; }, [&] { cancelled = true; });
    // Cancelled once the conversion has begun (past the decode's share).
    while (job->progress() < 0.25f && !job->finished()) {
        // Keeps engine frames running while the job works. The finished() check in the condition
        // ends the loop if the job stops before reaching 0.25.
        engine::Engine::Step();
        std::this_thread::yield();
    }
    job->Cancel();
    engine::Jobs::WaitAll();
    // A cancelled job calls the cancel callback and neither of the other two.
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(doneName.empty());
    EXPECT_TRUE(failure.empty());
    EXPECT_TRUE(OwnPictures::List().empty());
    // The streamed part is evaluated just when the check fails, so an empty list is not indexed.
    EXPECT_TRUE(DataFiles().empty()) << DataFiles()[0];

    // The same photo, left to run, arrives listed.
    job = PhotoImport::Start({path, 250, std::nullopt}, [&](const OwnPicture& p) { doneName = p.name; },
                             [&](const std::string& m) { failure = m; }, nullptr);
    engine::Jobs::WaitAll();
    EXPECT_EQ(job->state(), engine::Job::State::Done);
    // Both strings were still empty after the cancelled run, so whatever they hold now comes from
    // the second job.
    ASSERT_FALSE(doneName.empty()) << failure;
    EXPECT_TRUE(OwnPictures::Contains(doneName));
    EXPECT_FLOAT_EQ(job->progress(), 1.0f);
}

TEST_F(PhotoTest, FailedJobBringsThePlayersMessage) {
    const std::string path = photos() + "/notes.txt";
    testsupport::WriteFile(path, {'n', 'o'});
    std::string failure;
    // Start reports a bad photo through the failure callback, not by throwing. The returned handle
    // is dropped and the job still runs to its end.
    PhotoImport::Start({path, 100, std::nullopt}, nullptr, [&](const std::string& m) { failure = m; }, nullptr);
    engine::Jobs::WaitAll();
    EXPECT_NE(failure.find("not a picture"), std::string::npos) << failure;
}

TEST_F(PhotoTest, NewerShippedCatalogueKeepsOwnPictures) {
    const std::string shipped = CatalogInstaller::ShippedPath();
    ASSERT_FALSE(shipped.empty());
    CatalogInstaller::Open(shipped, data());
    const OwnPicture made = PhotoImport::ImportNow({Photo("keep.png", PhotoFormat::Png), 100, std::nullopt});
    // The copy is older than what ships: the next start replaces it with the shipped file.
    {
        // The inner block closes this connection before the catalogue file is opened and replaced.
        // Version 0 makes the copy older than a shipped file with a positive version.
        SQLite::Database db(data() + "/" + CatalogInstaller::kFileName, SQLite::OPEN_READWRITE);
        db.exec("PRAGMA user_version = 0");
    }
    Restart();
    CatalogInstaller::Open(shipped, data());
    // Proves that the replacement took place: the old copy would still say 0, and the checks below
    // would then show nothing.
    ASSERT_GT(CatalogInstaller::VersionOf(data() + "/" + CatalogInstaller::kFileName), 0);
    const auto list = OwnPictures::List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, made.name);
    EXPECT_TRUE(DataLevel::Instance()->OpenLevel(made.name, Define::LevelType::normal));
}

TEST_F(PhotoTest, RemoveForgetsThePictureAndAllItsFiles) {
    const OwnPicture made = PhotoImport::ImportNow({Photo("gone.png", PhotoFormat::Png), 100, std::nullopt});
    // A second picture, to show that removing one does not touch the other.
    const OwnPicture kept = PhotoImport::ImportNow({Photo("kept.png", PhotoFormat::Png), 100, std::nullopt});
    // Played and finished: progress, a painted snapshot, both lists.
    auto record = DataLevel::Instance()->OpenLevel(made.name, Define::LevelType::normal);
    // Opening queues the fresh record for saving; draining puts it in the store, so that Remove
    // has something stored to delete.
    DataLevel::DrainSaveTasks();
    DataLevel::Instance()->SetMyWorkLevel(made.name, true);
    DataLevel::Instance()->SetFinishedLevel(made.name, true);
    testsupport::WriteFile(data() + "/U" + made.name + ".png", {'p'});
    DataLevel::Instance()->SaveLevel(made.name, record);  // still queued when it goes

    EXPECT_TRUE(OwnPictures::Remove(made.name));
    // Gives the save queued before Remove its chance to run. If it could still write, the key
    // would be back and the next check would fail.
    DataLevel::DrainSaveTasks();
    EXPECT_FALSE(engine::Prefs::HasKey(made.name));
    EXPECT_FALSE(DataLevel::Instance()->isPlayed(made.name));
    EXPECT_FALSE(DataLevel::Instance()->isFinishedLevel(made.name));
    // Searches the names of all remaining files, so a kind of file added later is covered without
    // a change here.
    for (const std::string& f : DataFiles()) EXPECT_EQ(f.find(made.name), std::string::npos) << f;
    ASSERT_EQ(OwnPictures::List().size(), 1u);
    EXPECT_EQ(OwnPictures::List()[0].name, kept.name);
    // Only own pictures can be removed this way.
    EXPECT_FALSE(OwnPictures::Remove("altai"));
    // A second removal finds nothing listed under the name and returns false.
    EXPECT_FALSE(OwnPictures::Remove(made.name));
}

}  // namespace
