// The PNG header check answers "would the decoder take this file's size" from its first 33 bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PngFile.h"
#include "TempFolder.h"
#include "engine/Image.h"

namespace {

using enginetest::png_detail::putBigEndian;
using enginetest::png_detail::putChunk;

// The signature and an IHDR chunk with the given fields and a correct checksum, then `rest`.
std::string pngStart(std::uint32_t width, std::uint32_t height, std::string depthTypeAndMethods,
                     const std::string& rest = "IDAT...") {
    std::string fields;
    putBigEndian(fields, width);
    putBigEndian(fields, height);
    fields += depthTypeAndMethods;
    // The signature takes 8 bytes, then the chunk has 4 of length, 4 of type, 13 of data and 4 of
    // checksum: 33 in all before rest. The tests below patch bytes by these offsets.
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", fields);
    return png + rest;
}

// The length is given because the string holds zero bytes, at which a plain literal would end.
const std::string kRgba8("\x08\x06\x00\x00\x00", 5);

TEST(PngHeader, GivesTheSizeOfAFileTheDecoderWouldTakeWithoutReadingItsPixels) {
    enginetest::TempFolder folder;
    const std::string real = folder / "real.png";
    enginetest::writePng(real, 40, 30);
    const auto header = engine::readPngHeader(real);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->width, 40);
    EXPECT_EQ(header->height, 30);

    // Only the header is read: a body cut short still passes (the sprite's decode refuses it).
    const std::string cut = folder / "cut.png";
    // Exactly 33 bytes, with nothing after the header. The width of 4096 equals the cap, as the
    // check against kMaxImageSide shows, so the limit itself is still accepted.
    enginetest::writeWholeFile(cut, pngStart(4096, 7, std::string("\x10\x00\x00\x00\x01", 5), ""));
    ASSERT_TRUE(engine::readPngHeader(cut).has_value());
    EXPECT_EQ(engine::readPngHeader(cut)->width, engine::kMaxImageSide);
    EXPECT_FALSE(engine::decodePngFile(cut).has_value());
}

TEST(PngHeader, RefusesWhatIsNoPngOrDeclaresASizeTheDecoderRefuses) {
    enginetest::TempFolder folder;
    std::string wrongChecksum = pngStart(4, 4, kRgba8);
    // Offset 29 is the first checksum byte: 8 + 4 + 4 + 13. Flipping one bit there leaves all the
    // fields valid, so only the checksum can cause the refusal.
    wrongChecksum[29] = static_cast<char>(wrongChecksum[29] ^ 1);
    std::string wrongType = pngStart(4, 4, kRgba8);
    wrongType[15] = 'X';  // "IHDX"
    std::string longerChunk;
    {
        // putChunk writes the length 14 and a checksum that matches the longer data, so the length
        // alone is wrong.
        std::string fields;
        putBigEndian(fields, 4);
        putBigEndian(fields, 4);
        longerChunk = "\x89PNG\r\n\x1a\n";
        putChunk(longerChunk, "IHDR", fields + kRgba8 + "x");
    }
    // The cut case stops at 32 bytes, one short of a full header. The text case is longer than 33
    // bytes so that its length is not the reason. A height of 0x80000000 would turn negative in a
    // signed 32-bit int and could slip past a plain upper limit.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "<html>not found</html> and more text to pass 33 bytes"},
        {"signature only", "\x89PNG\r\n\x1a\n"},
        {"cut inside the IHDR chunk", pngStart(4, 4, kRgba8).substr(0, 32)},
        {"damaged signature", "\x89PNG\r\n\x1a\r" + pngStart(4, 4, kRgba8).substr(8)},
        {"first chunk is not IHDR", wrongType},
        {"IHDR of 14 bytes", longerChunk},
        {"checksum does not match", wrongChecksum},
        {"zero width", pngStart(0, 4, kRgba8)},
        {"zero height", pngStart(4, 0, kRgba8)},
        {"wider than the cap", pngStart(engine::kMaxImageSide + 1, 1, kRgba8)},
        {"taller than the cap", pngStart(1, 0x80000000u, kRgba8)},
        {"RGBA of 4 bits", pngStart(4, 4, std::string("\x04\x06\x00\x00\x00", 5))},
        {"unknown colour type", pngStart(4, 4, std::string("\x08\x05\x00\x00\x00", 5))},
        {"unknown compression", pngStart(4, 4, std::string("\x08\x06\x01\x00\x00", 5))},
        {"unknown interlace", pngStart(4, 4, std::string("\x08\x06\x00\x00\x02", 5))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / "x.png";
        enginetest::writeWholeFile(path, c.bytes);
        EXPECT_FALSE(engine::readPngHeader(path).has_value());
    }

    EXPECT_FALSE(engine::readPngHeader(folder / "missing.png").has_value());
    std::filesystem::create_directory(folder / "folder.png");
    EXPECT_FALSE(engine::readPngHeader(folder / "folder.png").has_value());
    // Files longer than the decoder reads (sparse files: no disk is spent): beyond what a picture
    // of the declared size can need, and beyond the cap of any file.
    const std::string small = folder / "small.png";
    enginetest::writeWholeFile(small, pngStart(4, 4, kRgba8));
    // Growing a file leaves its first 33 bytes as they were, so only its length changes the
    // answer. For 4 x 4 pixels, 1 MiB still passes and 2 MiB does not.
    std::filesystem::resize_file(small, 1024 * 1024);
    EXPECT_TRUE(engine::readPngHeader(small).has_value());
    std::filesystem::resize_file(small, 2 * 1024 * 1024);
    EXPECT_FALSE(engine::readPngHeader(small).has_value());
    const std::string huge = folder / "huge.png";
    enginetest::writeWholeFile(huge, pngStart(engine::kMaxImageSide, engine::kMaxImageSide, kRgba8));
    // 4096 x 4096 pixels of 4 bytes are 64 MiB, so a file this long is still plausible for the
    // declared size. What refuses one more byte is the cap on any file, which includes 64 MiB
    // itself.
    std::filesystem::resize_file(huge, 64u * 1024 * 1024);
    EXPECT_TRUE(engine::readPngHeader(huge).has_value());
    std::filesystem::resize_file(huge, 64u * 1024 * 1024 + 1);
    EXPECT_FALSE(engine::readPngHeader(huge).has_value());
}

}  // namespace
