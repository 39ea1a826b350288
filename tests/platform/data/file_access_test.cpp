// The reader's cap and the writer's replacement, where the tables of hostile files (app and
// frontend tests) do not reach: the cap's edge, and what a replacement leaves in the folder.
#include "platform/data/file_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/hostile_files.h"
#include "support/temp_dir.h"

namespace thumparo {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

TEST(ReadRegularFileTest, ReadsAFileOfExactlyTheCapAndRefusesOneByteMore) {
  TempDir dir;
  // Each stream is a temporary that dies at the end of its statement, so the file is flushed and
  // closed before it is read.
  std::ofstream(dir / "at-cap") << std::string(100, 'a');
  std::ofstream(dir / "over") << std::string(101, 'b');
  std::string bytes, problem;
  ASSERT_TRUE(ReadRegularFile(dir / "at-cap", 100, bytes, problem)) << problem;
  EXPECT_EQ(bytes, std::string(100, 'a'));
  // The buffer still holds the 100 bytes of the first read, so finding it empty below proves that
  // a refusal clears it.
  EXPECT_FALSE(ReadRegularFile(dir / "over", 100, bytes, problem));
  EXPECT_EQ(problem, "is 101 bytes long; files of at most 100 bytes are read");
  EXPECT_TRUE(bytes.empty());
}

TEST(ReadRegularFileTest, FollowsALinkToARegularFile) {
  TempDir dir;
  std::ofstream(dir / "real") << "{}";
  // The target is relative and resolves against the link's own folder, not the working directory.
  fs::create_symlink("real", dir / "link");
  std::string bytes, problem;
  ASSERT_TRUE(ReadRegularFile(dir / "link", 100, bytes, problem)) << problem;
  EXPECT_EQ(bytes, "{}");
}

// Uses lstat so that a link would give its own number, not its target's; 0 means the status
// couldn't be read.
ino_t Inode(const fs::path& file) {
  struct stat status {};
  return lstat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(ReplaceFileTest, PutsANewFileInPlaceOfTheOldAndLeavesNothingElse) {
  TempDir dir;
  std::ofstream(dir / "shot.png") << "the old picture";
  // Writing into the old file would keep this number, while a new file renamed over the name
  // brings its own.
  const ino_t old = Inode(dir / "shot.png");
  std::string problem;
  ASSERT_TRUE(ReplaceFile(dir / "shot.png", "the new picture", problem)) << problem;
  EXPECT_NE(Inode(dir / "shot.png"), old) << "written over in place, not replaced";
  // Comparing the whole folder also catches a temporary file left behind.
  EXPECT_EQ(testing::FolderState(dir.Path()),
            (std::map<std::string, std::string>{{"shot.png", "file: the new picture"}}));
}

TEST(RenameToFreeNameTest, NeverRenamesOverAnything) {
  TempDir dir;
  std::ofstream(dir / "bad.db") << "bad";
  // The link dangles, so a check that follows links would take the name for free and the rename
  // would destroy the link.
  fs::create_symlink("nowhere", dir / "aside");
  std::string problem;
  EXPECT_FALSE(RenameToFreeName(dir / "bad.db", dir / "aside", problem));
  EXPECT_EQ(problem, "is taken");
  ASSERT_TRUE(RenameToFreeName(dir / "bad.db", dir / "aside-2", problem)) << problem;
  EXPECT_EQ(
      testing::FolderState(dir.Path()),
      (std::map<std::string, std::string>{{"aside", "link to nowhere"}, {"aside-2", "file: bad"}}));
}

}  // namespace
}  // namespace thumparo
