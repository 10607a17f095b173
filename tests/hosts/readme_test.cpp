// The README shows demo/hello.c as it is built and run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Reads the whole file as bytes, with line endings unchanged; a file that cannot be opened gives
// an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ReadmeTest, ShowsTheHelloHostAsBuilt) {
    const std::string hello = Slurp(std::string(KEXTBAR_SOURCE_DIR) + "/demo/hello.c");
    ASSERT_FALSE(hello.empty());
    const std::string readme = Slurp(std::string(KEXTBAR_SOURCE_DIR) + "/README.md");
    // hello.c must sit verbatim in a c fenced block, its last newline right before the closing
    // fence.
    EXPECT_NE(readme.find("```c\n" + hello + "```\n"), std::string::npos)
        << "README.md's C example differs from demo/hello.c";
}

}  // namespace
