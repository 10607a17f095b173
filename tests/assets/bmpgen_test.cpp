// The generator as the build runs it: what it writes, what it says about a faulty source, and
// that a failed run leaves the earlier outputs as they were.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives each test a scratch folder named after the process id and the test's name, so that tests
// running at the same time never share files; TearDown deletes the folder.
class Bmpgen : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("bmpgen_test_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing the folder before creating it removes anything an earlier run with the same pid
        // and test name left behind, so Listing shows only this test's files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Runs bmpgen with `args`; its standard error goes to stderr_.
    int Run(const std::string& args) {
        // The shell sends bmpgen's standard error into a file in the scratch folder;
        // KEXTBAR_BMPGEN is the generator's path, defined at build time.
        std::string command = std::string(KEXTBAR_BMPGEN) + " " + args + " 2>" + Path("stderr");
        int status = std::system(command.c_str());
        stderr_ = Read("stderr");
        // The capture file is removed at once, so Listing afterwards shows only what the generator
        // itself left.
        fs::remove(Path("stderr"));
        // A run killed by a signal gives -1 rather than an exit code, so it matches none of the
        // expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The files left in the scratch folder, so that a stray temporary shows.
    std::string Listing() const {
        // Each name is followed by one space: a folder holding only the source gives "dot.txt ".
        // Directory order is unspecified, so exact comparisons rely on there being one file.
        std::string names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names += entry.path().filename().string() + " ";
        }
        return names;
    }

    fs::path dir_;
    std::string stderr_;
};

std::string Source(const std::string& firstRow) {
    std::string text = "palette\n. C0C0C0\n# 000000\nglyph dot\n" + firstRow + "\n";
    for (int i = 1; i < 15; ++i) text += "................\n";
    return text;
}

TEST_F(Bmpgen, WritesTheStripAndItsHeader) {
    Write("dot.txt", Source("#..............."));
    ASSERT_EQ(Run("--prefix DOT_ --header " + Path("dot.h") + " " + Path("dot.txt") + " " +
                  Path("dot.bmp")),
              0)
        << stderr_;
    EXPECT_EQ(stderr_, "");
    // The expected size is a 14-byte file header, a 40-byte info header, 16 colour entries of 4
    // bytes (64), then 15 rows. Each row holds 16 pixels of 4 bits, which is 8 bytes and already a
    // multiple of 4.
    EXPECT_EQ(Read("dot.bmp").size(), 14u + 40u + 64u + 8u * 15u);
    std::string header = Read("dot.h");
    EXPECT_NE(header.find("#ifndef KEXTBAR_DOT_H"), std::string::npos) << header;
    EXPECT_NE(header.find("DOT_DOT = 0,"), std::string::npos) << header;
    EXPECT_NE(header.find("DOT_COUNT = 1"), std::string::npos) << header;
    EXPECT_EQ(Listing().find(".tmp"), std::string::npos) << Listing();
}

TEST_F(Bmpgen, NamesFileAndLineOfAFaultAndKeepsEarlierOutputs) {
    Write("dot.txt", Source("#......Z........"));
    Write("dot.bmp", "earlier bitmap");
    Write("dot.h", "earlier header");
    EXPECT_EQ(Run("--header " + Path("dot.h") + " " + Path("dot.txt") + " " + Path("dot.bmp")), 1);
    EXPECT_EQ(stderr_,
              Path("dot.txt") + ":5:8: character 'Z' in glyph 'dot' is not in the palette\n");
    EXPECT_EQ(Read("dot.bmp"), "earlier bitmap");
    EXPECT_EQ(Read("dot.h"), "earlier header");
    EXPECT_EQ(Listing().find(".tmp"), std::string::npos) << Listing();
}

TEST_F(Bmpgen, ReportsAnOutputItCannotWriteAndLeavesNothing) {
    Write("dot.txt", Source("#..............."));
    // Without --header only the bitmap is written, and its folder does not exist.
    EXPECT_EQ(Run(Path("dot.txt") + " " + Path("no/such/folder/dot.bmp")), 1);
    EXPECT_NE(stderr_.find("cannot write"), std::string::npos) << stderr_;

    // The header fails after the bitmap's temporary was written: neither output appears.
    EXPECT_EQ(
        Run("--header " + Path("no/such/dot.h") + " " + Path("dot.txt") + " " + Path("dot.bmp")),
        1);
    EXPECT_NE(stderr_.find("cannot write"), std::string::npos) << stderr_;
    // After both failures only the source is left: no bitmap, no header and no temporary.
    EXPECT_EQ(Listing(), "dot.txt ");
}

TEST_F(Bmpgen, RejectsAMissingSourceAndBadArguments) {
    EXPECT_EQ(Run(Path("missing.txt") + " " + Path("out.bmp")), 1);
    EXPECT_NE(stderr_.find("cannot open " + Path("missing.txt")), std::string::npos) << stderr_;

    Write("dot.txt", Source("#..............."));
    // Each argument list must give exit code 2 and the usage text. They are: nothing, one path,
    // three paths, '--colour', a prefix starting with a digit, a prefix with a hyphen, and
    // '--header' with nothing after it.
    const std::string usage[] = {
        "",
        Path("dot.txt"),
        Path("dot.txt") + " a.bmp b.bmp",
        "--colour " + Path("dot.txt") + " " + Path("out.bmp"),
        "--prefix 9X_ " + Path("dot.txt") + " " + Path("out.bmp"),
        "--prefix BAD-PREFIX " + Path("dot.txt") + " " + Path("out.bmp"),
        Path("dot.txt") + " " + Path("out.bmp") + " --header",
    };
    for (const std::string& args : usage) {
        EXPECT_EQ(Run(args), 2) << args;
        EXPECT_NE(stderr_.find("usage: bmpgen"), std::string::npos) << args;
    }
    // None of the rejected runs may create out.bmp or any other file.
    EXPECT_EQ(Listing(), "dot.txt ");
}

}  // namespace
