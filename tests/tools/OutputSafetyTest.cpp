// What convert and render do with their output: they refuse one that is a
// file they read (by identity, not by name), a picture not named .png, and
// give the system's reason for one that cannot be written; they write
// devices and pipes in place, links through to their file, and names of the
// longest length a folder takes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "ScratchPath.h"
#include "ToolRun.h"

namespace {

// A header and one node that keeps its default fields: the tests look at where the output goes, so
// the scene need only convert and render.
const char kCube[] = "#VRML V1.0 ascii\nCube { }\n";

// Asks lstat, which looks at the link itself; stat would follow it and report the type of the
// target. A link whose target is gone still counts, a path that does not exist gives false.
bool IsLink(const std::string &path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Tells writing in place from replacing: had the tool renamed a new file over the FIFO, the path
// would now be a regular file and this false.
bool IsFifo(const std::string &path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// A world whose files the commands read: world.wrl inlines part.png (a
// VRML file of that name, so that render may be pointed at it) and names
// the texture tex.jpg; the links name world.wrl.
std::string WriteWorld() {
    const std::string folder = EmptyScratchFolder("_world");
    // Each stream is a temporary, closed at the end of its statement, so the file is complete
    // before the tool reads it.
    std::ofstream(folder + "/world.wrl") << "#VRML V1.0 ascii\nSeparator {\n"
                                            "Texture2 { filename \"tex.jpg\" }\nCube { }\n"
                                            "WWWInline { name \"part.png\" }\n}\n";
    std::ofstream(folder + "/part.png") << "#VRML V1.0 ascii\nSphere { }\n";
    // The content is no image, yet the convert case expects a refusal: being named by a Texture2
    // node is enough.
    std::ofstream(folder + "/tex.jpg") << "not a picture";
    // A relative target is resolved from the link's own folder, so it finds world.wrl whatever the
    // working folder. Both calls fail if the name is taken, which is why the folder has to start
    // empty.
    EXPECT_EQ(0, symlink("world.wrl", (folder + "/link.wrl").c_str()));
    EXPECT_EQ(0, symlink("world.wrl", (folder + "/link.png").c_str()));
    // A hard link has no target to follow and a path of its own, so comparing resolved names would
    // miss it; device and inode are the same.
    EXPECT_EQ(0, link((folder + "/world.wrl").c_str(), (folder + "/hard.glb").c_str()));
    return folder;
}

TEST(OutputSafety, OutputsThatTheCommandReadsAreRefused) {
    const std::string w = WriteWorld();
    const std::string world = w + "/world.wrl";
    // W stands for the world folder in arguments and messages alike, since its path is known only
    // at run time.
    const struct {
        std::string arguments, message;
    } cases[] = {
        {"convert W/world.wrl W/world.wrl",
         "zylvrml convert: W/world.wrl: the output is the input file; nothing written"},
        {"convert W/world.wrl W/link.wrl",
         "zylvrml convert: W/link.wrl: the output is the input file; nothing written"},
        {"convert W/link.wrl W/world.wrl",
         "zylvrml convert: W/world.wrl: the output is the input file; nothing written"},
        {"convert W/world.wrl W/hard.glb",
         "zylvrml convert: W/hard.glb: the output is the input file; nothing written"},
        {"convert --format wrl W/world.wrl W/part.png",
         "zylvrml convert: W/part.png: the output is a file that W/world.wrl inlines; nothing "
         "written"},
        {"convert --format glb W/world.wrl W/tex.jpg",
         "zylvrml convert: W/tex.jpg: the output is a texture file that W/world.wrl names; "
         "nothing written"},
        {"convert - W/world.wrl < W/world.wrl",
         "zylvrml convert: W/world.wrl: the output is the file standard input reads; nothing "
         "written"},
        {"render W/world.wrl W/link.png",
         "zylvrml render: W/link.png: the output is the input file; no picture written"},
        {"render W/world.wrl W/part.png",
         "zylvrml render: W/part.png: the output is a file that W/world.wrl inlines; no picture "
         "written"},
    };
    // Names with contents, taken once and compared after every case: this shows a damaged input as
    // well as a temporary left behind. It does not tell a link from a copy with the same content,
    // hence the IsLink check at the end of the loop.
    const std::map<std::string, std::string> before = FolderContents(w);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        auto expand = [&w](std::string text) {
            // Replaces the W and keeps the slash, once for each "W/" in the text. The search
            // starts again from the front each time, so the loop ends only if the folder's path
            // brings in no "W/" of its own.
            for (std::size_t at; (at = text.find("W/")) != std::string::npos;)
                text.replace(at, 1, w);
            return text;
        };
        const CommandRun run = Tool(expand(c.arguments));
        EXPECT_EQ(1, run.status);
        // Texture and inline refusals come after the import's messages.
        EXPECT_EQ(expand(c.message), Lines(run.err).empty() ? "" : Lines(run.err).back())
            << run.err;
        EXPECT_EQ("", run.out);
        EXPECT_EQ(before, FolderContents(w));
        EXPECT_TRUE(IsLink(w + "/link.wrl"));
    }
    // Another name for a file is no file read: it is written.
    EXPECT_EQ(0, Tool("convert " + world + " " + w + "/copy.wrl").status);
}

TEST(OutputSafety, PicturesAreWrittenAsPngOnly) {
    const std::string in = WriteScratch(".wrl", kCube);
    // A picture ending followed by another one is refused, and so is "png" without its dot: what
    // counts is that the name ends in ".png".
    for (const std::string suffix : {".jpg", ".png.txt", "png"}) {
        SCOPED_TRACE(suffix);
        const std::string out = ScratchPath(suffix);
        // A file left by an earlier run would fail the check below though this run wrote nothing.
        // Removing a file that is not there is no error.
        std::filesystem::remove(out);
        const CommandRun run = Tool("render " + in + " " + out);
        EXPECT_EQ(1, run.status);
        EXPECT_EQ("zylvrml render: " + out +
                      ": pictures are written as PNG only; name the output .png (or - for "
                      "standard output)\n",
                  run.err);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // The ending is matched in any case, so .PNG is accepted.
    const CommandRun upper = Tool("render --size 8x8 " + in + " " + ScratchPath(".PNG"));
    EXPECT_EQ(0, upper.status) << upper.err;
}

// Each case fails in the system for a different reason: a folder that does not exist, a file used
// as a folder, and a name that is too long. The whole of standard error is compared, so the reason
// must be the only message.
TEST(OutputSafety, UnwritableOutputsGiveTheSystemsReason) {
    const std::string in = WriteScratch(".wrl", kCube);
    const std::string missing = ScratchPath("_missing") + "/out";
    const std::string file = WriteScratch("_file", "a file, not a folder");
    // 252 letters and ".gltf" make 257 bytes, past the 255 that common Linux file systems allow
    // for one name.
    const std::string tooLong = ScratchDirectory() + "/" + std::string(252, 'n');
    const struct {
        std::string arguments, message;
    } cases[] = {
        {"convert IN " + missing + ".glb",
         "zylvrml convert: " + missing +
             ".glb could not be written as binary glTF 2.0: No such file or directory"},
        {"convert IN " + file + "/out.wrl",
         "zylvrml convert: " + file + "/out.wrl could not be written as VRML 1.0: Not a directory"},
        {"convert IN " + tooLong + ".gltf",
         "zylvrml convert: " + tooLong +
             ".gltf could not be written as glTF 2.0: File name too "
             "long"},
        {"render IN " + missing + ".png",
         "zylvrml render: cannot write " + missing + ".png: No such file or directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string arguments = c.arguments;
        // Replaces the first "IN", which in every case stands before the output path, so that
        // letters in a scratch path are left alone.
        arguments.replace(arguments.find("IN"), 2, in);
        const CommandRun run = Tool(arguments);
        EXPECT_EQ(1, run.status);
        EXPECT_EQ(c.message + "\n", run.err);
    }
}

// The temporary beside the output is shorter than the output's own name.
TEST(OutputSafety, NamesOfTheLongestLengthAreWritten) {
    const std::string in = WriteScratch(".wrl", kCube);
    for (const std::string command : {"convert", "render --size 8x8"}) {
        for (const std::string suffix : {".wrl", ".glb", ".gltf", ".png"}) {
            // Skips a pair when both sides are equal: convert with .png (true, true) and render
            // with any other ending (false, false). Four runs remain: convert to .wrl, .glb and
            // .gltf, and render to .png.
            if ((command == "convert") == (suffix == ".png")) continue;
            SCOPED_TRACE(command + " " + suffix);
            const std::string folder = EmptyScratchFolder("_long");
            // Fills the name up to 255 bytes with its ending: 251 letters before ".glb", 250
            // before ".gltf".
            const std::string name = std::string(255 - suffix.size(), 'n') + suffix;
            const CommandRun run = Tool(command + " " + in + " " + folder + "/" + name);
            EXPECT_EQ(0, run.status) << run.err;
            // The folder was emptied for this run, so a single entry means that the output has its
            // full name and no temporary is left.
            EXPECT_EQ(std::vector<std::string>{name}, FolderEntries(folder));
            EXPECT_FALSE(ReadFile(folder + "/" + name).empty());
        }
    }
}

// Reads a FIFO on a thread of its own until its writer closes it.
class FifoReader {
public:
    // Opening a FIFO for reading waits for a writer, and opening it for writing waits for a
    // reader, so the reader needs a thread while the test waits for the tool. The thread uses this
    // object's members: Finish has to be called before the object goes, as destroying a thread
    // that was not joined ends the program.
    explicit FifoReader(const std::string &path) : _path(path) {
        _thread = std::thread([this] {
            const int fd = open(_path.c_str(), O_RDONLY);
            if (fd < 0) return;
            char buffer[65536];
            // A read may return less than was asked for, so pieces are appended until 0, which
            // means that every writer has closed the FIFO.
            for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
                _bytes.append(buffer, static_cast<std::size_t>(got));
            close(fd);
        });
    }
    // The bytes read. Should no writer have come, one comes and goes at
    // once, so that the reader's open returns.
    std::string Finish() {
        // With O_NONBLOCK this open does not wait: it wakes a reader still held in its own open,
        // and fails at once when nobody has the FIFO open for reading, as after a finished
        // transfer.
        const int unblock = open(_path.c_str(), O_WRONLY | O_NONBLOCK);
        if (unblock >= 0) close(unblock);
        // The thread fills _bytes without a lock, so they may be read only after the join.
        _thread.join();
        return _bytes;
    }

private:
    std::string _path;
    std::string _bytes;
    std::thread _thread;
};

TEST(OutputSafety, DevicesAreWrittenInPlaceAndLinksThrough) {
    const std::string in = WriteScratch(".wrl", kCube);
    const std::string folder = EmptyScratchFolder("_places");
    const std::string direct = folder + "/direct.glb";
    ASSERT_EQ(0, Tool("convert " + in + " " + direct).status);
    const std::string expected = ReadFile(direct);
    // With an empty reference the comparisons below would prove nothing.
    ASSERT_FALSE(expected.empty());

    const std::string fifo = folder + "/pipe.glb";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    // Started before the tool, whose open for writing waits until somebody reads.
    FifoReader reader(fifo);
    const CommandRun toFifo = Tool("convert " + in + " " + fifo);
    EXPECT_EQ(0, toFifo.status) << toFifo.err;
    EXPECT_EQ(expected, reader.Finish());
    EXPECT_TRUE(IsFifo(fifo));

    const std::string picture = folder + "/pipe.png";
    ASSERT_EQ(0, mkfifo(picture.c_str(), 0600));
    FifoReader pictureReader(picture);
    const CommandRun renderToFifo = Tool("render --size 8x8 " + in + " " + picture);
    EXPECT_EQ(0, renderToFifo.status) << renderToFifo.err;
    // Position 0 means that the stream starts with the PNG signature, with no text before it. The
    // hex escape stops at P, which is no hex digit.
    EXPECT_EQ(0u, pictureReader.Finish().find("\x89PNG"));
    EXPECT_TRUE(IsFifo(picture));

    const std::string link = folder + "/link.glb";
    std::ofstream(folder + "/real.glb") << "old";
    ASSERT_EQ(0, symlink("real.glb", link.c_str()));
    EXPECT_EQ(0, Tool("convert " + in + " " + link).status);
    // The link has to survive and the new bytes have to replace "old" in real.glb; renaming over
    // the link would fail both checks.
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ(expected, ReadFile(folder + "/real.glb"));

    // The file behind standard output is written where the stream stands.
    const std::string log = folder + "/log.txt";
    std::ofstream(log) << "before\n";
    // The shell opens the log for appending and the tool reaches it as /dev/stdout. Truncating or
    // replacing the file would lose the "before" line, so the exact sum of both parts is expected.
    const CommandRun appended =
        RunCommand(ToolCommand("convert --format glb " + in + " /dev/stdout") + " >> " + log);
    EXPECT_EQ(0, appended.status);
    EXPECT_EQ("before\n" + expected, ReadFile(log));
}

}  // namespace
