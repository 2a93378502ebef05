// Which symbolic links the program follows to its data: the user's own and
// those of the directory's owner, not a link another account planted.
#include "base/link_trust.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/atomic_replace.h"
#include "support/temp_directory.h"

namespace {

using base::LinkOwnersMayBeFollowed;

TEST(LinkTrust, TheUsersOwnAndTheDirectoryOwnersLinksAreFollowed) {
  struct Case {
    uid_t link, directory, user;
    bool followed;
  };
  // User 1000 follows its own link in root's directory and root's link there. A link of 1001 is
  // refused where the directory belongs to 0 or to 1002, yet root follows it in 1001's own
  // directory.
  for (const Case c : {Case{1000, 1000, 1000, true}, Case{1000, 0, 1000, true}, Case{0, 0, 1000, true},
                       Case{1001, 0, 1000, false}, Case{1001, 1002, 1000, false}, Case{1001, 1001, 0, true}}) {
    EXPECT_EQ(LinkOwnersMayBeFollowed(c.link, c.directory, c.user), c.followed)
        << "link " << c.link << ", directory " << c.directory << ", user " << c.user;
  }
}

// Needs root, to give a link to another account.
class ForeignLink : public testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so the tests need no check of their
  // own.
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another account's";
    dir.Write("elsewhere", "old");
    std::filesystem::create_symlink(dir / "elsewhere", dir / "speisen1.dat");
  }
  // lchown changes the owner of the link itself; chown would follow it and change the file behind
  // it.
  void GiveLinkTo(uid_t owner) { ASSERT_EQ(::lchown((dir / "speisen1.dat").c_str(), owner, owner), 0); }

  testing_support::TempDirectory dir;
};

TEST_F(ForeignLink, AnotherAccountsLinkIsNotFollowedByAReplacement) {
  GiveLinkTo(65534);
  EXPECT_FALSE(base::MayFollowLink(dir / "speisen1.dat"));
  const base::FileContent file{"speisen1.dat", "new"};
  try {
    base::ReplaceFiles(dir.Path(), {&file, 1});
    FAIL() << "replaced through another account's link";
  } catch (const base::ReplaceError& error) {
    // The refusal names the link's file name, not the file it points to, whose content must be
    // untouched.
    EXPECT_EQ(error.code().value(), EPERM);
    EXPECT_EQ(error.File(), "speisen1.dat");
  }
  EXPECT_EQ(dir.Read("elsewhere"), "old");
}

TEST_F(ForeignLink, TheDirectoryOwnersLinkIsFollowed) {
  GiveLinkTo(65534);
  // Link and directory now have the same owner, which alone turns the refusal of the previous test
  // into consent.
  ASSERT_EQ(::chown(dir.Path().c_str(), 65534, 65534), 0);
  EXPECT_TRUE(base::MayFollowLink(dir / "speisen1.dat"));
  const base::FileContent file{"speisen1.dat", "new"};
  base::ReplaceFiles(dir.Path(), {&file, 1});
  EXPECT_EQ(dir.Read("elsewhere"), "new");
  // The new content went to the file behind the link; a rename onto the link's own name would have
  // left a regular file here.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "speisen1.dat"));
}

}  // namespace
