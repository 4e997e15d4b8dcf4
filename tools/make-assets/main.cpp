// make-assets: draws the app package's placeholder images at build time.
//
//   make-assets IMAGE_LIST OUTPUT_DIR
//
// IMAGE_LIST is assets/images.txt ("PATH WIDTH HEIGHT [R G B [A]]" a line, '#' comments). Every listed
// image is written under OUTPUT_DIR as an 8-bit RGBA PNG: a solid fill (the given colour, or one derived
// from the path) with a 2-pixel border of the same colour darkened, so each placeholder is visibly
// distinct. Then the busy animation's sheet is written: res/Loading.png and res/Loading.plist.
//
// res/Loading.plist format (read by the engine's frame cache with pugixml):
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <plist version="1.0">
//   <dict>
//       <key>frames</key>
//       <dict>
//           <key>001_Timer-hd.png</key>          frame name, the key the cache looks frames up by
//           <dict>
//               <key>x</key><integer>0</integer>           left edge, texture pixels
//               <key>y</key><integer>0</integer>           top edge, texture pixels, counted DOWN
//                                                          from the first (top) row of the PNG
//               <key>width</key><integer>128</integer>     frame width, pixels
//               <key>height</key><integer>128</integer>    frame height, pixels
//           </dict>
//           ... one <key>/<dict> pair per frame, 001 to 012, in playing order ...
//       </dict>
//       <key>texture</key>
//       <dict>
//           <key>file</key><string>res/Loading.png</string>   the sheet, package-relative
//           <key>width</key><integer>512</integer>            sheet width, pixels
//           <key>height</key><integer>384</integer>           sheet height, pixels
//       </dict>
//   </dict>
//   </plist>
//
// Inside a <dict>, each <key> element is followed by its value element (<dict>, <integer> or <string>);
// the order of the entries other than the frames carries no meaning. Frames are not rotated or trimmed:
// a frame is exactly its rectangle, drawn at its own size. Integers are plain decimal.
//
// The program exits with status 1 and a message naming the list line when the list is malformed, and
// with status 1 when a file cannot be written; it writes nothing outside OUTPUT_DIR.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Canvas.h"
#include "ImageList.h"
#include "LoadingSheet.h"
#include "NameColour.h"

namespace {

using make_assets::Canvas;

constexpr int kBorderWidth = 2;
constexpr double kBorderShade = 0.6;
constexpr const char* kSheetTexture = "res/Loading.png";
constexpr const char* kSheetList = "res/Loading.plist";

bool readFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool writeText(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return !ec && out.good();
}

Canvas drawPlaceholder(const make_assets::ImageSpec& spec) {
    const make_assets::Rgba fill = spec.fill.value_or(make_assets::colourForName(spec.path));
    Canvas canvas(spec.width, spec.height);
    canvas.fill(fill);
    canvas.strokeRect(0, 0, spec.width, spec.height, kBorderWidth, make_assets::darker(fill, kBorderShade));
    return canvas;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-assets IMAGE_LIST OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path listFile = argv[1];
    const std::filesystem::path outputDir = argv[2];

    std::string listText;
    if (!readFile(listFile, listText)) {
        std::cerr << "make-assets: cannot read " << listFile.string() << "\n";
        return 1;
    }
    const make_assets::ImageList list = make_assets::parseImageList(listText);
    for (const auto& error : list.errors) {
        std::cerr << listFile.string() << ":" << error.line << ": " << error.message << "\n";
    }
    if (!list.errors.empty()) return 1;

    for (const auto& spec : list.images) {
        if (spec.path == kSheetTexture) {
            std::cerr << listFile.string() << ": " << kSheetTexture << " is drawn by make-assets itself\n";
            return 1;
        }
    }

    for (const auto& spec : list.images) {
        std::string error;
        if (!drawPlaceholder(spec).writePng(outputDir / spec.path, error)) {
            std::cerr << "make-assets: " << spec.path << ": " << error << "\n";
            return 1;
        }
    }

    const make_assets::LoadingSheet sheet = make_assets::drawLoadingSheet();
    std::string error;
    if (!sheet.texture.writePng(outputDir / kSheetTexture, error)) {
        std::cerr << "make-assets: " << kSheetTexture << ": " << error << "\n";
        return 1;
    }
    if (!writeText(outputDir / kSheetList, make_assets::loadingPlist(sheet, kSheetTexture))) {
        std::cerr << "make-assets: cannot write " << kSheetList << "\n";
        return 1;
    }
    std::printf("make-assets: %zu placeholder images and the %d-frame busy sheet\n", list.images.size(),
                static_cast<int>(sheet.frames.size()));
    return 0;
}
