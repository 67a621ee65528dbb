#include "scoring/outputs/output_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "checking/system/folder_hold.h"
#include "support/temp_folder.h"

namespace logwer {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;

// The names in a folder, hidden ones too.
std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class OutputFolderTest : public ::testing::Test {
 protected:
  OutputFolderTest() : target_(scratch_.PathOf("out")) {}

  // A run that writes these files and commits them.
  void Run(std::initializer_list<std::string> names) {
    TOutputFolder output(target_);
    for (const std::string& name : names) {
      output.Write(name, "report of " + name);
    }
    EXPECT_EQ(output.Commit(), std::nullopt);
  }

  TTempFolder scratch_;
  std::string target_;
};

TEST_F(OutputFolderTest, AppearsWholeWhereNothingWas) {
  Run({"SP1AAA.txt", "SP2BBB.txt"});
  EXPECT_EQ(Entries(target_), (std::set<std::string>{".logwer-score", "SP1AAA.txt", "SP2BBB.txt"}));
  EXPECT_EQ(scratch_.Read("out/SP2BBB.txt"), "report of SP2BBB.txt");
  EXPECT_EQ(Entries(scratch_.Path()), std::set<std::string>{"out"});  // nothing left beside it
}

// A large file is written a part at a time, and threads write files at once; the folder still
// appears whole, listing them all.
TEST_F(OutputFolderTest, TakesAFileInPartsAndFilesFromManyThreads) {
  TOutputFolder output(target_);
  TRawFile big = output.Create("crosscheck.json");
  big.Write("{\"logs\":[");
  big.Write("]}");
  big.Close();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&output, t] {
      for (int i = 0; i < 50; ++i) {
        output.Write("R" + std::to_string(t * 50 + i) + ".txt", "report");
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(output.Commit(), std::nullopt);
  EXPECT_EQ(scratch_.Read("out/crosscheck.json"), "{\"logs\":[]}");
  EXPECT_EQ(Entries(target_).size(), 202U);
  // The next run replaces it: every file was listed as the run's own.
  Run({"SP1AAA.txt"});
  EXPECT_EQ(Entries(target_), (std::set<std::string>{".logwer-score", "SP1AAA.txt"}));
}

TEST_F(OutputFolderTest, ReplacesAnEmptyFolderAndAnEarlierRunsOutput) {
  scratch_.MakeFolder("out");
  Run({"SP1AAA.txt", "SP2BBB.txt"});
  Run({"SP3CCC.txt"});
  EXPECT_EQ(Entries(target_), (std::set<std::string>{".logwer-score", "SP3CCC.txt"}));
  EXPECT_EQ(Entries(scratch_.Path()), std::set<std::string>{"out"});
  // A path ending in a separator names the same folder.
  target_ += "/";
  Run({"SP4DDD.txt"});
  EXPECT_EQ(Entries(scratch_.PathOf("out")),
            (std::set<std::string>{".logwer-score", "SP4DDD.txt"}));
}

TEST_F(OutputFolderTest, LeavesNothingBehindWhenTheRunEndsEarly) {
  Run({"SP1AAA.txt"});
  {
    TOutputFolder output(target_);
    output.Write("SP9XYZ.txt", "half a run");
  }
  EXPECT_EQ(Entries(target_), (std::set<std::string>{".logwer-score", "SP1AAA.txt"}));
  EXPECT_EQ(Entries(scratch_.Path()), std::set<std::string>{"out"});
}

// A folder that holds anything of someone else's is never written, emptied or replaced.
TEST_F(OutputFolderTest, RefusesAFolderThatIsNotItsOwn) {
  scratch_.MakeFolder("mine");
  scratch_.Write("mine/notes.txt", "my notes");
  scratch_.Write("file", "a file");
  scratch_.MakeFolder("forged");
  scratch_.Write("forged/.logwer-score", "a list of mine\nnotes.txt\n");
  scratch_.Write("forged/notes.txt", "my notes");
  for (const char* name : {"mine", "file", "forged"}) {
    EXPECT_THROW(TOutputFolder{scratch_.PathOf(name)}, EOutputRefused) << name;
  }
  EXPECT_EQ(scratch_.Read("mine/notes.txt"), "my notes");
  EXPECT_EQ(scratch_.Read("file"), "a file");

  // An earlier output to which the user added a file of their own.
  Run({"SP1AAA.txt"});
  scratch_.Write("out/summary.xlsx", "the user's");
  EXPECT_THROW(TOutputFolder{target_}, EOutputRefused);
  EXPECT_EQ(scratch_.Read("out/summary.xlsx"), "the user's");
  EXPECT_THROW(TOutputFolder{scratch_.Path() + "/."}, EOutputRefused);
}

TEST_F(OutputFolderTest, RefusesAtCommitAFolderThatChangedMeanwhile) {
  Run({"SP1AAA.txt"});
  {
    TOutputFolder output(target_);
    output.Write("SP2BBB.txt", "new");
    scratch_.Write("out/added-meanwhile.txt", "the user's");
    EXPECT_THROW(output.Commit(), EOutputRefused);
  }
  EXPECT_EQ(Entries(target_),
            (std::set<std::string>{".logwer-score", "SP1AAA.txt", "added-meanwhile.txt"}));
  EXPECT_EQ(Entries(scratch_.Path()), std::set<std::string>{"out"});
}

constexpr const char* kPartialMarker =
    "logwer-score output being written: the next run removes this folder once the run writing it "
    "has ended\n";
constexpr const char* kWholeMarker =
    "logwer-score output: the next run replaces this folder while it holds only these files\n";

// What killed runs left beside the target is removed when it is marked as logwer-score's and no
// living run holds it; anything else stays, however it is named.
TEST_F(OutputFolderTest, RemovesWhatKilledRunsLeftAndNothingElse) {
  Run({"SP1AAA.txt"});
  auto folder = [&](const std::string& name, const std::string& marker,
                    std::initializer_list<std::string> files) {
    scratch_.MakeFolder(name);
    if (!marker.empty()) {
      scratch_.Write(name + "/.logwer-score", marker);
    }
    for (const std::string& file : files) {
      scratch_.Write(name + "/" + file, "a report");
    }
  };
  const std::string listed = std::string(kPartialMarker) + "SP1AAA.txt\nSP2BBB.txt\n";
  folder(".out.partial-3", listed, {"SP1AAA.txt"});  // killed before SP2BBB.txt was made
  folder(".out.partial-4", kPartialMarker, {});
  folder(".out.previous-12", std::string(kWholeMarker) + "a.txt", {"a.txt"});
  folder(".out.partial-5", listed, {"SP1AAA.txt", "notes.txt"});  // a file it does not list
  folder(".out.partial-6", "", {"SP1AAA.txt"});                   // not marked
  folder(".out.partial-7", "a list of mine\n", {});
  folder(".out.partial-8", listed, {});
  scratch_.MakeFolder(".out.partial-8/SP1AAA.txt");  // a folder where its file would be
  folder(".out.partial-9", listed, {});
  const std::optional<TFolderHold> living = TFolderHold::TryHold(scratch_.PathOf(".out.partial-9"));
  ASSERT_TRUE(living.has_value());
  folder(".other.partial-1", listed, {"SP1AAA.txt"});
  folder(".out.partial-x", listed, {});
  scratch_.Write(".out.partial-10", "a file");

  Run({"SP3CCC.txt"});
  EXPECT_EQ(Entries(scratch_.Path()),
            (std::set<std::string>{"out", ".out.partial-5", ".out.partial-6", ".out.partial-7",
                                   ".out.partial-8", ".out.partial-9", ".other.partial-1",
                                   ".out.partial-x", ".out.partial-10"}));
  EXPECT_EQ(Entries(target_), (std::set<std::string>{".logwer-score", "SP3CCC.txt"}));
  EXPECT_EQ(Entries(scratch_.PathOf(".out.partial-5")),
            (std::set<std::string>{".logwer-score", "SP1AAA.txt", "notes.txt"}));
}

// A run killed between the two renames of a replacement (where the system cannot swap two names
// in one step) leaves no output under the target's name: the next run puts the newest whole one
// back before anything else.
TEST_F(OutputFolderTest, PutsBackTheNewestWholeOutputWhenAKillLeftNone) {
  struct TKilled {
    std::vector<std::pair<std::string, std::string>> Folders;  // name, its one file
    std::string Back;                                          // the file that comes back
  };
  const std::string partial = kPartialMarker;
  const std::string whole = kWholeMarker;
  const TKilled cases[] = {
      {{{".out.previous-1", "OLD.txt"}, {".out.partial-2", "NEW.txt"}}, "NEW.txt"},
      {{{".out.previous-1", "OLD.txt"}}, "OLD.txt"},
      {{{".out.previous-1", "OLD.txt"}, {".out.previous-3", "THIRD.txt"}}, "THIRD.txt"},
  };
  for (const TKilled& c : cases) {
    fs::remove_all(scratch_.Path());
    fs::create_directory(scratch_.Path());
    for (const auto& [name, file] : c.Folders) {
      scratch_.MakeFolder(name);
      scratch_.Write(name + "/.logwer-score", whole + file + "\n");
      scratch_.Write(name + "/" + file, "report");
    }
    scratch_.MakeFolder(".out.partial-4");  // one killed while it was written is no output
    scratch_.Write(".out.partial-4/.logwer-score", partial + "HALF.txt\n");
    scratch_.Write(".out.partial-4/HALF.txt", "report");
    {
      TOutputFolder output(target_);
      EXPECT_EQ(Entries(target_), (std::set<std::string>{".logwer-score", c.Back})) << c.Back;
    }
    EXPECT_EQ(Entries(scratch_.Path()), std::set<std::string>{"out"}) << c.Back;
  }
}

}  // namespace
}  // namespace logwer
