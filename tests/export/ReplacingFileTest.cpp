// The output file written beside its target and renamed over it once
// complete: what the target's name shows before, after and instead of a
// commit, and the targets that are not replaced (devices, links, files that
// may not be written).

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ScratchPath.h"
#include "ZylReplacingFile.h"

namespace {

// The mode is set by chmod after the file is written, because the permissions of a file made by
// fopen are cut by the umask. A failed ASSERT leaves only this helper, not the test that called
// it.
void WriteText(const std::string &path, const std::string &text, mode_t mode) {
    FILE *file = std::fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, file) << path;
    std::fputs(text.c_str(), file);
    std::fclose(file);
    chmod(path.c_str(), mode);
}

// Gives 0 if the file cannot be examined, which no test here expects. stat follows links, so a
// link would show its target's permissions.
mode_t Permissions(const std::string &path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

TEST(ReplacingFile, TargetShowsTheOldTextUntilTheCommit) {
    const std::string dir = EmptyScratchFolder("_dir");
    const std::string target = dir + "/scene.wrl";
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so the check
    // after the commit can tell kept permissions from fresh ones.
    WriteText(target, "old", 0640);
    {
        ZylReplacingFile output(target);
        ASSERT_TRUE(output.IsOpen());
        ASSERT_NE(nullptr, output.Stream());
        std::fputs("new text", output.Stream());
        // Without the flush the text could still be in the stream's buffer, and reading the hidden
        // file below would find it empty.
        std::fflush(output.Stream());
        EXPECT_EQ("old", ReadFile(target));
        // The text so far is in one short hidden file beside the target.
        const std::vector<std::string> entries = FolderEntries(dir);
        ASSERT_EQ(2u, entries.size());
        // The two names may be listed in either order, so the one that is not the target is
        // picked.
        const std::string temporary = entries[0] == "scene.wrl" ? entries[1] : entries[0];
        EXPECT_EQ('.', temporary[0]);
        EXPECT_LE(temporary.size(), 16u);
        EXPECT_EQ(dir + "/" + temporary, output.WritingPath());
        EXPECT_EQ("new text", ReadFile(output.WritingPath()));

        EXPECT_TRUE(output.Commit());
        EXPECT_EQ(0, output.Error());
        EXPECT_FALSE(output.Commit());  // once only
    }
    EXPECT_EQ("new text", ReadFile(target));
    EXPECT_EQ(0640u, Permissions(target));  // a replaced file keeps its permissions
    EXPECT_EQ(std::vector<std::string>{"scene.wrl"}, FolderEntries(dir));
}

TEST(ReplacingFile, WithoutCommitNothingIsLeftAndTheTargetKeepsItsText) {
    const std::string dir = EmptyScratchFolder("_dir");
    const std::string existing = dir + "/kept.wrl";
    WriteText(existing, "old", 0644);
    // One target exists and the other does not. The output is destroyed at the end of each round
    // without a commit, which must remove its hidden file and must not create new.wrl.
    for (const std::string &target : {existing, dir + "/new.wrl"}) {
        SCOPED_TRACE(target);
        ZylReplacingFile output(target);
        ASSERT_TRUE(output.IsOpen());
        std::fputs("partial", output.Stream());
        // A writer that gives up just lets go of the file.
    }
    EXPECT_EQ("old", ReadFile(existing));
    EXPECT_EQ(std::vector<std::string>{"kept.wrl"}, FolderEntries(dir));
}

TEST(ReplacingFile, NewFileHasTheUmasksPermissions) {
    const std::string dir = EmptyScratchFolder("_dir");
    // 0666 without the bits of 027 is 0640. A temporary made with the private mode 0600 would fail
    // the check if it were renamed as it is.
    const mode_t before = umask(027);
    const std::string target = dir + "/masked.wrl";
    {
        ZylReplacingFile output(target);
        std::fputs("x", output.Stream());
        EXPECT_TRUE(output.Commit());
    }
    // The umask belongs to the whole process, so it is put back before the check and later tests
    // are not affected.
    umask(before);
    EXPECT_EQ(0640u, Permissions(target));
}

TEST(ReplacingFile, NameOfTheLongestLengthIsWritten) {
    const std::string dir = EmptyScratchFolder("_dir");
    // 255 bytes is the usual limit for one file name on Linux. A temporary named by adding to the
    // target's name would exceed it and could not be created.
    const std::string name(255, 'n');
    ZylReplacingFile output(dir + "/" + name);
    ASSERT_TRUE(output.IsOpen()) << std::strerror(output.Error());
    std::fputs("long", output.Stream());
    EXPECT_TRUE(output.Commit());
    EXPECT_EQ("long", ReadFile(dir + "/" + name));
    EXPECT_EQ(std::vector<std::string>{name}, FolderEntries(dir));
}

TEST(ReplacingFile, LinkIsFollowedAndKept) {
    const std::string dir = EmptyScratchFolder("_dir");
    WriteText(dir + "/real.wrl", "old", 0644);
    // A relative link is resolved from the folder that holds it, not from the working directory,
    // so following it must take that folder into account.
    ASSERT_EQ(0, symlink("real.wrl", (dir + "/link.wrl").c_str()));
    {
        ZylReplacingFile output(dir + "/link.wrl");
        std::fputs("through the link", output.Stream());
        EXPECT_TRUE(output.Commit());
    }
    struct stat status;
    // lstat examines the link itself. Had the commit renamed over link.wrl, a regular file would
    // be found here and real.wrl would still say "old".
    ASSERT_EQ(0, lstat((dir + "/link.wrl").c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ("through the link", ReadFile(dir + "/real.wrl"));
}

TEST(ReplacingFile, DeviceIsWrittenInPlace) {
    if (access("/dev/null", W_OK) != 0) GTEST_SKIP() << "/dev/null is not available";
    {
        ZylReplacingFile output("/dev/null");
        ASSERT_TRUE(output.IsOpen());
        EXPECT_EQ("/dev/null", output.WritingPath());
        std::fputs("gone", output.Stream());
        EXPECT_TRUE(output.Commit());
    }
    struct stat status;
    ASSERT_EQ(0, stat("/dev/null", &status));
    // A rename over the device's name would have left a regular file there.
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    // A full device: the failed write shows at the commit.
    if (access("/dev/full", W_OK) != 0) return;
    ZylReplacingFile full("/dev/full");
    ASSERT_TRUE(full.IsOpen());
    // The few bytes fit the stream's buffer, so fputs can succeed; the device refuses them with
    // ENOSPC only when the buffer is written out.
    std::fputs("no room", full.Stream());
    EXPECT_FALSE(full.Commit());
    EXPECT_EQ(ENOSPC, full.Error());
    // A caller that only hears "failed" finds the reason in errno.
    EXPECT_EQ(ENOSPC, errno);
}

TEST(ReplacingFile, ProbeTellsWhetherATargetCanBeWrittenAndTouchesNothing) {
    const std::string dir = EmptyScratchFolder("_dir");
    const std::string existing = dir + "/kept.wrl";
    WriteText(existing, "old", 0644);
    mkdir((dir + "/folder").c_str(), 0777);
    // The errors come from different parts of the path: a missing folder, a target that is a
    // folder, a file used as a folder, and a name one byte over the limit of 255.
    const struct {
        std::string target;
        int error;
    } cases[] = {
        {existing, 0},
        {dir + "/new.wrl", 0},
        {"/dev/null", 0},
        {dir + "/no such folder/out.wrl", ENOENT},
        {dir + "/folder", EISDIR},
        {dir + "/kept.wrl/out.wrl", ENOTDIR},
        {dir + "/" + std::string(256, 'n'), ENAMETOOLONG},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        // EDOM is a mathematical error that file calls do not report, so finding it afterwards
        // shows that errno was left alone.
        errno = EDOM;
        EXPECT_EQ(c.error, ZylReplacingFile::Probe(c.target));
        if (c.error == 0) {
            EXPECT_EQ(EDOM, errno);  // a probe that finds no fault leaves errno
        }
    }
    EXPECT_EQ("old", ReadFile(existing));
    EXPECT_EQ(2u, FolderEntries(dir).size());
    EXPECT_TRUE(FolderEntries(dir + "/folder").empty());
}

TEST(ReplacingFile, TargetsThatCannotBeWrittenAreRefused) {
    const std::string dir = EmptyScratchFolder("_dir");
    const std::string readOnly = dir + "/read_only.wrl";
    WriteText(readOnly, "old", 0444);
    mkdir((dir + "/folder").c_str(), 0777);
    // Renaming over a file needs write permission for its folder, not for the file, so refusing
    // the 0444 target takes a check of the file itself.
    const struct {
        std::string target;
        int error;
    } cases[] = {
        {"", ENOENT},
        {dir + "/no such folder/out.wrl", ENOENT},
        {dir + "/folder", EISDIR},
        // Only a process that may write any file writes this one.
        {readOnly, access(readOnly.c_str(), W_OK) == 0 ? 0 : EACCES},
    };
    for (const auto &c : cases) {
        // For a process such as root's, access allows the read-only file and the expected error is
        // 0. Opening it would then succeed, so the case is left out.
        if (c.error == 0) continue;
        SCOPED_TRACE(c.target);
        ZylReplacingFile output(c.target);
        EXPECT_FALSE(output.IsOpen());
        EXPECT_EQ(nullptr, output.Stream());
        EXPECT_EQ(c.error, output.Error());
        EXPECT_FALSE(output.Commit());
    }
    // The refused targets must leave no trace: the old text stays and no hidden file remains
    // beside the target or in the folder.
    EXPECT_EQ("old", ReadFile(readOnly));
    EXPECT_EQ(2u, FolderEntries(dir).size());  // the read-only file and the folder
    EXPECT_TRUE(FolderEntries(dir + "/folder").empty());
}

}  // namespace
