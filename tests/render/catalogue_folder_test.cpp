#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "i18n/language_start.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class CatalogueFolderTest : public testing::Test {
  protected:
    CatalogueFolderTest() {
        root_ = fs::temp_directory_path() /
                ("velmora-catalogues-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(root_);
    }
    ~CatalogueFolderTest() override { fs::remove_all(root_); }

    // Makes a file (and its folders) and returns its path.
    std::string File(const std::string& path) {
        const fs::path file = root_ / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
        return file.string();
    }
    std::string Folder(const std::string& path) {
        fs::create_directories(root_ / path);
        return fs::canonical(root_ / path).string();
    }

    fs::path root_;
};

// The cases where the catalogues are looked up: a build tree's own, an installation's (on
// Linux any prefix, bin or games; on Windows beside the program), and the configured folder
// when neither is there.
TEST_F(CatalogueFolderTest, BuildTreeThenInstalledPrefixThenConfiguredFolder) {
    File("build/CMakeCache.txt");
    const std::string built = Folder("build/po/locale");
    EXPECT_EQ(CatalogueFolderFor(File("build/app/velmora")), built);
    EXPECT_EQ(CatalogueFolderFor(File("build/tools/replay/velmora-replay")), built);

    // Each installed layout of this system: "program=catalogues", separated by ','.
    std::string layouts = VELMORA_INSTALLED_CATALOGUES;
    while (!layouts.empty()) {
        const size_t end = std::min(layouts.find(','), layouts.size());
        const std::string layout = layouts.substr(0, end);
        layouts.erase(0, end + 1);
        const size_t equals = layout.find('=');
        ASSERT_NE(equals, std::string::npos) << layout;
        const std::string installed = Folder(layout.substr(equals + 1));
        EXPECT_EQ(CatalogueFolderFor(File(layout.substr(0, equals))), installed) << layout;
    }

    // A build tree whose catalogues were not built is no build tree for this.
    File("other/CMakeCache.txt");
    const std::string fallback = CatalogueFolderFor(File("other/app/velmora"));
    EXPECT_NE(fallback.find("locale"), std::string::npos);
    EXPECT_EQ(fallback.rfind(root_.string(), 0), std::string::npos);
    EXPECT_EQ(CatalogueFolderFor((root_ / "missing/velmora").string()), fallback);
}

}  // namespace
}  // namespace velmora
