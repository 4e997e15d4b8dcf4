// The app package as the build leaves it: every image of assets/images.txt drawn at its listed size, the
// busy animation's sheet with its twelve named frames inside the texture, the terms pages and the fonts.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The folder is a macro set by the build, so these tests look at the built package and not at the
// source tree. The paths joined to it must stay relative: with std::filesystem an absolute
// right-hand side would replace the folder.
const fs::path kPackage = ULVET_PACKAGE_DIR;
// The list sits in the source tree, three levels above this file (tests/tools/ -> the root).
const fs::path kImageList =
    fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets/images.txt";

// A file that cannot be opened reads as an empty string, so callers see a missing file as missing
// content.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct PngSize {
    bool valid = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Reads the size from the signature and the IHDR chunk, which every PNG starts with.
PngSize readPngSize(const fs::path& file) {
    const std::string bytes = readAll(file);
    static const std::string kSignature = "\x89PNG\r\n\x1a\n";
    // The 24 bytes are the signature (8), the chunk's length and type (4 + 4), then width and
    // height (4 + 4). The length test has to come first: the last byte read below is 23, and
    // comparing from 12 in a shorter string throws.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return {};
    }
    // PNG stores numbers with the high byte first: 00 00 02 D0 gives 0x2D0, or 720. Without the
    // cast a byte from 0x80 up could be negative and fill the upper bits with ones.
    auto be32 = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {true, be32(16), be32(20)};
}

TEST(PackageAssets, EveryListedImageIsDrawnAtItsSize) {
    std::ifstream list(kImageList);
    ASSERT_TRUE(list) << kImageList;
    int checked = 0;
    for (std::string line; std::getline(list, line);) {
        // Text after # is dropped, so a line with nothing else has no path and is skipped below.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string path;
        std::uint32_t width = 0, height = 0;
        if (!(fields >> path)) continue;
        // A path without both numbers stops the test, as its size could not be compared.
        ASSERT_TRUE(fields >> width >> height) << line;
        const PngSize size = readPngSize(kPackage / path);
        EXPECT_TRUE(size.valid) << path;
        EXPECT_EQ(size.width, width) << path;
        EXPECT_EQ(size.height, height) << path;
        ++checked;
    }
    // A list without entries would otherwise pass with nothing checked.
    EXPECT_GT(checked, 0);
}

TEST(PackageAssets, ImagesTheEngineReliesOnHaveTheirContractSizes) {
    struct Case {
        const char* path;
        std::uint32_t width, height;
    };
    // Fallback coin icons, the full-screen background and the odd spellings the screens load verbatim.
    for (const Case& c : {Case{"res/coin/ETH.png", 64, 64}, Case{"res/coin/MXR.png", 64, 64},
                          Case{"res/bg.png", 720, 1680}, Case{"res/back.png", 64, 64},
                          Case{"res/chkeck-disable.png", 48, 48}, Case{"res/languge/sok_ch.png", 150, 50},
                          Case{"res/title-logo.png", 400, 120}, Case{"res/title_logo.png", 400, 120}}) {
        const PngSize size = readPngSize(kPackage / c.path);
        // One check for the three values lets the message give the size found; an unreadable file
        // shows as 0x0.
        EXPECT_TRUE(size.valid && size.width == c.width && size.height == c.height)
            << c.path << " is " << size.width << "x" << size.height;
    }
}

TEST(PackageAssets, LoadingSheetNamesTwelveFramesInsideItsTexture) {
    const PngSize texture = readPngSize(kPackage / "res/Loading.png");
    ASSERT_TRUE(texture.valid);
    const std::string plist = readAll(kPackage / "res/Loading.plist");
    ASSERT_NE(plist.find("<key>frames</key>"), std::string::npos);

    // The pattern wants x, y, width and height in this order with only white space between them. A
    // frame written differently is not matched and then shows up as a missing name. Group 1 is the
    // name, groups 2 to 5 the numbers.
    const std::regex frame(
        R"(<key>([^<]+)</key>\s*<dict>\s*<key>x</key>\s*<integer>(\d+)</integer>\s*<key>y</key>\s*)"
        R"(<integer>(\d+)</integer>\s*<key>width</key>\s*<integer>(\d+)</integer>\s*<key>height</key>\s*)"
        R"(<integer>(\d+)</integer>\s*</dict>)");
    std::vector<std::string> names;
    // Frames that start at the same corner fall together here, so the final count drops below
    // twelve.
    std::set<std::pair<unsigned long, unsigned long>> origins;
    for (auto it = std::sregex_iterator(plist.begin(), plist.end(), frame); it != std::sregex_iterator();
         ++it) {
        const auto& m = *it;
        const unsigned long x = std::stoul(m[2]), y = std::stoul(m[3]), w = std::stoul(m[4]),
                            h = std::stoul(m[5]);
        names.push_back(m[1]);
        EXPECT_GT(w, 0u) << m[1];
        EXPECT_GT(h, 0u) << m[1];
        EXPECT_LE(x + w, texture.width) << m[1];
        EXPECT_LE(y + h, texture.height) << m[1];
        origins.insert({x, y});
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= 12; ++i) {
        char name[32];
        // The number is padded to three digits: 001_Timer-hd.png up to 012_Timer-hd.png.
        std::snprintf(name, sizeof name, "%03d_Timer-hd.png", i);
        expected.push_back(name);
    }
    // The comparison covers the order of the frames as well as their names.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(origins.size(), 12u) << "frames overlap";
}

TEST(PackageAssets, TermsPagesAndFontsAreInThePackage) {
    for (const char* page : {"T1.html", "T1c.html", "T1e.html", "T2.html", "T2c.html", "T2e.html"}) {
        const std::string text = readAll(kPackage / page);
        EXPECT_NE(text.find("<title>"), std::string::npos) << page;
        EXPECT_NE(text.find("charset=\"utf-8\""), std::string::npos) << page;
    }
    for (const char* font : {"fonts/1.ttf", "fonts/2.ttf", "fonts/3.ttf"}) {
        // This form of file_size throws for a missing file, so that fails the test just as an
        // empty font does.
        EXPECT_GT(fs::file_size(kPackage / font), 0u) << font;
    }
}

}  // namespace
