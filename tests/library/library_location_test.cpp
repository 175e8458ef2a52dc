// Which library file is used (portable copy or the user's own), and how the user's library
// takes in the shipped puzzles: first use, later versions' new puzzles, and never a lost or
// replaced puzzle of the user's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "library/library_file.h"
#include "library/library_location.h"
#include "library/other_user.h"

namespace spandle {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh tree under /tmp: bin plays the program's folder, share the shipped data,
// and home/data/spandle the user's folder. SetUp makes the first two only, so a test can tell
// whether the code under test created the user's folder.
class LibraryLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/spandle-location-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array. If it
    // fails, the assertion leaves SetUp with root_ still empty, and the test body does not run.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "share");
  }
  void TearDown() override {
    std::error_code ec;
    // A test here leaves a folder with mode 0555, whose entries an ordinary user could not remove.
    // The owner's permissions are put back first so that remove_all can empty it.
    for (const auto& entry : fs::recursive_directory_iterator(root_, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }

  // Makes missing parent folders, so writing UserFile() or Record() also brings the user's folder
  // into being. Binary mode keeps "\r\n" and "\n" as given, which the byte-for-byte comparisons
  // depend on.
  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // A file that is missing reads as an empty string, the same as an empty file; tests that need
  // the difference ask fs::exists.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string Bin() const { return (root_ / "bin").string(); }
  std::string Share() const { return (root_ / "share").string(); }
  std::string User() const { return (root_ / "home" / "data" / "spandle").string(); }
  fs::path UserFile() const { return fs::path(User()) / kLibraryFileName; }
  fs::path Record() const { return fs::path(User()) / kOfferedFileName; }
  fs::path ShippedFile() const { return root_ / "share" / kLibraryFileName; }

  // Gives the installed layout only while bin holds no library file; a test that puts one there
  // gets the portable copy instead.
  TLibraryLocation Installed() const { return LocateLibrary(Bin(), User(), {Share()}); }
  // A start of the installed program: the user's library brought up to date, then listed.
  std::vector<std::string> Start(TOfferResult* offer = nullptr) const {
    // The location is worked out anew at each start, so files written or removed between two
    // starts are taken into account.
    const TLibraryLocation location = Installed();
    const TOfferResult result = OfferShippedPuzzles(location);
    // A message fails the test here, so a test that expects one calls OfferShippedPuzzles itself.
    // EXPECT is used because ASSERT cannot return from a function that gives back a value.
    EXPECT_TRUE(result.message.empty()) << result.message;
    if (offer) *offer = result;
    return ListPuzzles(location.path).names;
  }

  fs::path root_;
};

// The leading comment and the two-line text are there on purpose: the first shows that the file is
// copied whole instead of being written out again, the second that a multi-line value survives
// being added to another library.
const std::string kVersion1 =
    "; shipped\n"
    "[Warm-up]\nCols=3\nRows=3\nOrigAvailable=ABCDEFG\nText=<<<END\nTwo lines\nof text\nEND\n"
    "\n[Ladder]\nCols=3\nRows=4\nOrigAvailable=AABBCCDEF\n";
// The first version unchanged plus one puzzle, so Tower is the only name a second start can find
// new. It relies on kVersion1 being defined above it in this file, as the two are initialised in
// that order.
const std::string kVersion2 =
    kVersion1 + "\n[Tower]\nCols=3\nRows=5\nOrigAvailable=ABCDE\nBlack=12,\n";

TEST_F(LibraryLocation, ThePortableCopyIsUsedBesideAWritableExecutableFolder) {
  Write(fs::path(Bin()) / kLibraryFileName, "[Mine]\n");
  // A shipped library is present as well, so the test shows that the copy beside the program wins
  // over it.
  Write(ShippedFile(), kVersion1);
  const TLibraryLocation location = LocateLibrary(Bin(), User(), {Share()});
  EXPECT_FALSE(location.installed);
  EXPECT_EQ(location.path, (fs::path(Bin()) / kLibraryFileName).string());
  // Nothing is copied or recorded for a portable copy.
  EXPECT_TRUE(OfferShippedPuzzles(location).message.empty());
  EXPECT_FALSE(fs::exists(User()));
  EXPECT_EQ(Read(location.path), "[Mine]\n");
}

TEST_F(LibraryLocation, WithoutALibraryBesideTheProgramTheUsersOwnFileIsUsed) {
  Write(ShippedFile(), kVersion1);
  const TLibraryLocation location = Installed();
  EXPECT_TRUE(location.installed);
  // The path is given although no file is there yet: locating only names the files, and
  // OfferShippedPuzzles creates them.
  EXPECT_EQ(location.path, UserFile().string());
  EXPECT_EQ(location.shippedPath, ShippedFile().string());
  EXPECT_EQ(location.offeredPath, Record().string());
}

TEST_F(LibraryLocation, TheShippedLibraryIsTheFirstFound) {
  const fs::path other = root_ / "other";
  fs::create_directories(other);
  Write(root_ / "second" / kLibraryFileName, "[B]\n");
  // The first folder exists but holds no library, so it is passed over and the search goes on to
  // the second.
  EXPECT_EQ(LocateLibrary(Bin(), User(), {other.string(), (root_ / "second").string()}).shippedPath,
            (root_ / "second" / kLibraryFileName).string());
}

TEST_F(LibraryLocation, ALibraryBesideAProgramFolderTheUserCannotWriteIsTheShippedOne) {
  const fs::path other = root_ / "other";
  fs::create_directories(other);
  const fs::path bin = root_ / "readonly-bin";
  // The file has to be written before the mode changes, since 0555 would then refuse an ordinary
  // user a new entry in the folder.
  Write(bin / kLibraryFileName, "[Shipped]\n");
  ::chmod(bin.c_str(), 0555);
  const std::string why = testing::NoUserBoundByPermissions();
  if (!why.empty()) GTEST_SKIP() << why;
  // The work may run in a child process, where changes to captured variables would be lost to the
  // test. Whatever is to be checked is therefore returned as texts and compared in the parent.
  const std::vector<std::string> found =
      testing::AsUserBoundByPermissions(root_, [&]() -> std::vector<std::string> {
        const TLibraryLocation location = LocateLibrary(bin.string(), User(), {other.string()});
        return {location.installed ? "installed" : "portable", location.shippedPath, location.path};
      });
  EXPECT_EQ(found, (std::vector<std::string>{"installed", (bin / kLibraryFileName).string(),
                                             UserFile().string()}));
}

TEST_F(LibraryLocation, TheUsersOwnFileIsNeverItsOwnSource) {
  Write(UserFile(), "[Mine]\n");
  // The user's own folder is passed as the place of the shipped library. Accepting the file there
  // would make one file both the source and the target of the offer.
  const TLibraryLocation location = LocateLibrary(Bin(), User(), {User()});
  EXPECT_TRUE(location.shippedPath.empty()) << location.shippedPath;
}

TEST_F(LibraryLocation, WithoutAUserFolderTheShippedLibraryIsShown) {
  Write(ShippedFile(), kVersion1);
  // An empty user folder leaves no place for a copy of one's own, so the location's path is the
  // shipped file itself, and the offer below must not change that file.
  const TLibraryLocation location = LocateLibrary(Bin(), "", {Share()});
  EXPECT_EQ(location.path, ShippedFile().string());
  EXPECT_TRUE(OfferShippedPuzzles(location).message.empty());
  EXPECT_EQ(Read(ShippedFile()), kVersion1);
}

TEST_F(LibraryLocation, FirstUseCopiesTheShippedLibraryAndRecordsItsPuzzles) {
  Write(ShippedFile(), kVersion1);
  TOfferResult offer;
  EXPECT_EQ(Start(&offer), (std::vector<std::string>{"Warm-up", "Ladder"}));
  EXPECT_TRUE(offer.created);
  EXPECT_EQ(Read(UserFile()), kVersion1);  // byte for byte, comment included
  // The record holds the shipped names, one to a line in shipped order. Later starts use it to
  // tell a puzzle that is new from one the user has removed.
  EXPECT_EQ(Read(Record()), "Warm-up\nLadder\n");
  // The copy is the user's to write, whatever the shipped file's own mode.
  EXPECT_EQ(::access(UserFile().c_str(), W_OK), 0);
  // A second start changes nothing.
  const auto before = fs::last_write_time(UserFile());
  EXPECT_EQ(Start(&offer), (std::vector<std::string>{"Warm-up", "Ladder"}));
  EXPECT_FALSE(offer.created);
  EXPECT_TRUE(offer.added.empty());
  // The unchanged time shows that the file was not even rewritten with the same contents.
  EXPECT_EQ(fs::last_write_time(UserFile()), before);
}

TEST_F(LibraryLocation, ANewShippedPuzzleIsAddedAtTheEndAndTheUsersTextStays) {
  Write(ShippedFile(), kVersion1);
  // This start records Warm-up and Ladder, which leaves Tower as the only unrecorded name when
  // version 2 arrives.
  Start();
  // The user changes a shipped puzzle and saves one of their own.
  const std::string own =
      "; shipped\n[Warm-up]\nCols=4\nRows=4\nOrigAvailable=XYZ\n\n[Ladder]\nCols=3\n"
      "\n[Mine]\r\nCols=5\r\n";
  // The text mixes "\n" and "\r\n" line ends, so an update that normalised the file would fail the
  // check of its beginning below.
  Write(UserFile(), own);
  Write(ShippedFile(), kVersion2);
  TOfferResult offer;
  EXPECT_EQ(Start(&offer), (std::vector<std::string>{"Warm-up", "Ladder", "Mine", "Tower"}));
  EXPECT_EQ(offer.added, std::vector<std::string>{"Tower"});
  const std::string text = Read(UserFile());
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the file begins with the user's text.
  ASSERT_EQ(text.rfind(own, 0), 0u) << text;  // everything the user had, unchanged, first
  const TLoadResult tower = LoadPuzzle(UserFile().string(), "Tower");
  ASSERT_TRUE(tower.ok) << tower.message;
  EXPECT_EQ(tower.puzzle.puzzle.letters, "ABCDE");
  // "Black=12," names column 1, row 2, and the grid is indexed by column first.
  EXPECT_EQ(tower.puzzle.puzzle.grid[1][2], kBlack);
  EXPECT_EQ(LoadPuzzle(UserFile().string(), "Warm-up").puzzle.puzzle.letters, "XYZ");
  EXPECT_EQ(Read(Record()), "Warm-up\nLadder\nTower\n");
}

TEST_F(LibraryLocation, AShippedPuzzleTheUserDeletedIsNotBroughtBack) {
  Write(ShippedFile(), kVersion1);
  Start();
  // The record from the first start still names "Warm-up", and that is what keeps it away although
  // the library lacks it.
  Write(UserFile(), "[Ladder]\nCols=3\nRows=4\n");  // "Warm-up" deleted by hand
  Write(ShippedFile(), kVersion2);
  EXPECT_EQ(Start(), (std::vector<std::string>{"Ladder", "Tower"}));
  // A start after that brings back nothing either.
  EXPECT_EQ(Start(), (std::vector<std::string>{"Ladder", "Tower"}));
}

// Through the library's own delete and rename, down to a library with no puzzle left.
TEST_F(LibraryLocation, ShippedPuzzlesDeletedOrRenamedInTheWindowStayAway) {
  Write(ShippedFile(), kVersion1);
  Start();
  // The library now says "My ladder" while the record keeps the shipped name "Ladder", so the
  // shipped puzzle does not come back beside the renamed one.
  ASSERT_TRUE(RenamePuzzle(UserFile().string(), "Ladder", "My ladder").ok);
  ASSERT_TRUE(DeletePuzzle(UserFile().string(), "Warm-up").ok);
  EXPECT_EQ(Start(), std::vector<std::string>{"My ladder"});
  ASSERT_TRUE(DeletePuzzle(UserFile().string(), "My ladder").ok);
  // A library emptied of puzzles is not treated like a missing one, which would be filled again
  // from the shipped file.
  EXPECT_EQ(Start(), std::vector<std::string>{});
  Write(ShippedFile(), kVersion2);
  EXPECT_EQ(Start(), std::vector<std::string>{"Tower"});
  EXPECT_EQ(Read(Record()), "Warm-up\nLadder\nTower\n");
}

TEST_F(LibraryLocation, AUserPuzzleOfAShippedNameInAnyLetterCaseStays) {
  Write(ShippedFile(), kVersion1);
  Write(UserFile(), "[tower]\nCols=4\nOrigAvailable=MINE\n");
  // Tower is left out of the record, so only the match with the user's "tower" can hold the
  // shipped puzzle back.
  Write(Record(), "Warm-up\nLadder\n");
  Write(ShippedFile(), kVersion2);
  TOfferResult offer;
  EXPECT_EQ(Start(&offer), (std::vector<std::string>{"tower"}));
  EXPECT_TRUE(offer.added.empty());
  EXPECT_EQ(Read(UserFile()), "[tower]\nCols=4\nOrigAvailable=MINE\n");
  // Tower is recorded although it was not added; it now counts as offered.
  EXPECT_EQ(Read(Record()), "Warm-up\nLadder\nTower\n");
}

TEST_F(LibraryLocation, WithoutARecordEveryMissingShippedPuzzleIsAddedOnce) {
  Write(ShippedFile(), kVersion1);
  // With no record to go by, the names in the library decide: Ladder is there and keeps its five
  // columns, Warm-up is missing and is added.
  Write(UserFile(), "[Mine]\nCols=3\n\n[Ladder]\nCols=5\n");
  TOfferResult offer;
  EXPECT_EQ(Start(&offer), (std::vector<std::string>{"Mine", "Ladder", "Warm-up"}));
  EXPECT_EQ(offer.added, std::vector<std::string>{"Warm-up"});
  // Its case text of two lines comes across whole.
  EXPECT_EQ(LoadPuzzle(UserFile().string(), "Warm-up").puzzle.text, "Two lines\nof text");
  EXPECT_EQ(LoadPuzzle(UserFile().string(), "Ladder").puzzle.puzzle.grid.Cols(), 5);
  EXPECT_EQ(Read(Record()), "Warm-up\nLadder\n");
}

TEST_F(LibraryLocation, ARemovedUserLibraryStartsAgainFromTheShippedOne) {
  Write(ShippedFile(), kVersion1);
  // The record alone would say that both puzzles were offered already. With the library gone it is
  // set aside, and the new one lists just what is shipped now, without "Gone".
  Write(Record(), "Warm-up\nLadder\nGone\n");
  EXPECT_EQ(Start(), (std::vector<std::string>{"Warm-up", "Ladder"}));
  EXPECT_EQ(Read(Record()), "Warm-up\nLadder\n");
}

TEST_F(LibraryLocation, AUserLibraryThatCannotBeWrittenStaysAsItIsWithAMessage) {
  Write(ShippedFile(), kVersion2);
  Write(UserFile(), "[Mine]\n");
  Write(Record(), "Warm-up\nLadder\n");
  ::chmod(UserFile().c_str(), 0444);
  // Called directly because Start treats a message as a failure, and here a message is what the
  // test expects.
  const TOfferResult offer = OfferShippedPuzzles(Installed());
  EXPECT_NE(offer.message.find("is read-only"), std::string::npos) << offer.message;
  EXPECT_NE(offer.message.find(UserFile().string()), std::string::npos) << offer.message;
  EXPECT_TRUE(offer.added.empty());
  EXPECT_EQ(Read(UserFile()), "[Mine]\n");
  // Not recorded, so it is offered again once the file can be written.
  EXPECT_EQ(Read(Record()), "Warm-up\nLadder\n");
  ::chmod(UserFile().c_str(), 0644);
  EXPECT_EQ(Start(), (std::vector<std::string>{"Mine", "Tower"}));
}

TEST_F(LibraryLocation, NoShippedLibraryLeavesEverythingAlone) {
  TOfferResult offer;
  EXPECT_TRUE(Start(&offer).empty());
  EXPECT_FALSE(offer.created);
  EXPECT_FALSE(fs::exists(UserFile()));
  // A save then creates the user's file as it would any library file.
  TSaveRequest request;
  request.name = "First";
  request.grid = TBoardrec(3, 3, kBlank);
  request.FillLetters = "ABC";
  // Makes sure that the folder exists before the save; starts without a shipped library are not
  // relied on to create it.
  fs::create_directories(User());
  ASSERT_TRUE(SavePuzzle(UserFile().string(), request).ok);
  EXPECT_EQ(Start(), std::vector<std::string>{"First"});
}

}  // namespace
}  // namespace spandle
