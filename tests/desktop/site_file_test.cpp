// The Linux program's site file on a real file system: Save through symbolic links in the file's
// place (as dotfile managers keep their files) writes the file they name and leaves the links as
// they are; a loop of links is refused with nothing changed; start-up reads through the links.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/site_store.h"
#include "app/site_value.h"
#include "app/state/app_state.h"
#include "tests/support/app_state_scope.h"

namespace fs = std::filesystem;

namespace {

class SiteFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orlendis-site-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        config = root / "config";
        file = config / "orlendis" / "observer";
        fs::create_directories(file.parent_path());
        fs::create_directories(root / "dotfiles");
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(root);
    }

    static std::string contentsOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The names in a folder, as one sorted line.
    static std::string namesIn(const fs::path& folder) {
        std::set<std::string> sorted;
        for (const auto& entry : fs::directory_iterator(folder)) sorted.insert(entry.path().filename().string());
        std::string names;
        for (const std::string& name : sorted) names += name + " ";
        return names;
    }

    fs::path root, config, file;
    AppStateScope stateScope;
};

const SiteValue Montreal = encodeSiteValue({45.5, -73.25});
const std::string MontrealBytes(reinterpret_cast<const char*>(Montreal.data()), Montreal.size());

TEST_F(SiteFile, SaveWritesThroughLinksAndKeepsThem) {
    const struct {
        const char* label;
        const char* firstLink;   // what the link at the file's place holds
        const char* secondLink;  // where set, dotfiles/link holds this and the first names it
    } cases[] = {
        {"absolute link", nullptr, nullptr},
        {"relative link", "../../dotfiles/observer", nullptr},
        {"chain of two links", "../../dotfiles/link", "observer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove(file);
        fs::remove_all(root / "dotfiles");
        fs::create_directories(root / "dotfiles");
        const fs::path target = root / "dotfiles" / "observer";
        std::ofstream(target, std::ios::binary) << "old";
        fs::create_symlink(c.firstLink ? fs::path(c.firstLink) : target, file);
        if (c.secondLink) fs::create_symlink(c.secondLink, root / "dotfiles" / "link");

        ASSERT_TRUE(storeSiteValue(Montreal));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file))) << "the link stays a link";
        EXPECT_EQ(contentsOf(target), MontrealBytes);
        EXPECT_EQ(namesIn(file.parent_path()), "observer ") << "no temporary file left beside the link";
        EXPECT_EQ(namesIn(root / "dotfiles"), c.secondLink ? "link observer " : "observer ")
            << "no temporary file left beside the target";
        if (c.secondLink) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root / "dotfiles" / "link")));
        }

        appState.siteIsExample = true;
        loadStoredSite();
        EXPECT_FALSE(appState.siteIsExample) << "start-up reads through the links";
        EXPECT_DOUBLE_EQ(appState.site.latitude, 45.5);
    }
}

TEST_F(SiteFile, LoopOfLinksIsRefusedAndLeftAsItWas) {
    fs::create_symlink("observer.b", file);
    fs::create_symlink("observer", file.parent_path() / "observer.b");
    EXPECT_FALSE(storeSiteValue(Montreal));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
    EXPECT_EQ(fs::read_symlink(file), "observer.b");
}

TEST_F(SiteFile, PlainFileIsReplacedWhole) {
    std::ofstream(file, std::ios::binary) << "an older, longer value";
    ASSERT_TRUE(storeSiteValue(Montreal));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(contentsOf(file), MontrealBytes);
    EXPECT_EQ(namesIn(file.parent_path()), "observer ");
}

}  // namespace
