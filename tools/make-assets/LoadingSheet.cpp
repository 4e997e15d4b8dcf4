/*
 * Draws the timer frames into one texture and describes their places as a property list.
 * drawLoadingSheet gives each frame a cell, filled row by row, and records the same rectangle it
 * drew into; loadingPlist then writes those records out, so picture and list agree as long as both
 * come from one LoadingSheet.
 */
#include "LoadingSheet.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace make_assets {

namespace {

std::string timerFrameName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d_Timer-hd.png", number);
    return name;
}

void drawTimerFrame(Canvas& canvas, int left, int top, int lit) {
    const double centreX = left + kTimerFrameSide / 2.0;
    const double centreY = top + kTimerFrameSide / 2.0;
    // With a 128-pixel frame the ring radius is 43.52 and the lit dot's radius 11.52, together
    // 55.04. That is under the half side of 64, so no dot spills into a neighbouring cell.
    const double ring = kTimerFrameSide * 0.34;
    const Rgba dim{255, 255, 255, 90};
    const Rgba bright{255, 255, 255, 255};
    for (int dot = 0; dot < kTimerFrameCount; ++dot) {
        // Dot 0 at twelve o'clock, going clockwise (y grows downwards in the texture).
        const double angle = 2.0 * std::numbers::pi * dot / kTimerFrameCount;
        // Sine drives x and minus cosine drives y: dot 3 has an angle of a quarter turn, so it
        // sits straight to the right of the centre, at three o'clock.
        const double x = centreX + ring * std::sin(angle);
        const double y = centreY - ring * std::cos(angle);
        const bool isLit = dot == lit;
        canvas.fillDisc(x, y, kTimerFrameSide * (isLit ? 0.09 : 0.06), isLit ? bright : dim);
    }
}

}  // namespace

LoadingSheet drawLoadingSheet() {
    // Division rounded up, so a partly filled last row still gets its space: (12 + 3) / 4 is 3
    // rows.
    constexpr int rows = (kTimerFrameCount + kSheetColumns - 1) / kSheetColumns;
    LoadingSheet sheet{Canvas(kSheetColumns * kTimerFrameSide, rows * kTimerFrameSide), {}};
    for (int i = 0; i < kTimerFrameCount; ++i) {
        // Names count from 1, cells from 0: i = 5 is frame 006 in column 1, row 1, at x 128, y
        // 128.
        FrameRect frame{timerFrameName(i + 1), (i % kSheetColumns) * kTimerFrameSide,
                        (i / kSheetColumns) * kTimerFrameSide, kTimerFrameSide, kTimerFrameSide};
        drawTimerFrame(sheet.texture, frame.x, frame.y, i);
        sheet.frames.push_back(std::move(frame));
    }
    return sheet;
}

std::string loadingPlist(const LoadingSheet& sheet, const std::string& texturePath) {
    auto integer = [](const char* key, int value) {
        return std::string("<key>") + key + "</key><integer>" + std::to_string(value) + "</integer>";
    };
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n"
        "<dict>\n"
        "    <key>frames</key>\n"
        "    <dict>\n";
    // Vector order is kept, so the frames are listed in playing order.
    for (const FrameRect& frame : sheet.frames) {
        // Frame names are our own fixed ASCII names: nothing to escape.
        out += "        <key>" + frame.name + "</key>\n";
        out += "        <dict>\n";
        out += "            " + integer("x", frame.x) + "\n";
        out += "            " + integer("y", frame.y) + "\n";
        out += "            " + integer("width", frame.width) + "\n";
        out += "            " + integer("height", frame.height) + "\n";
        out += "        </dict>\n";
    }
    out += "    </dict>\n";
    out += "    <key>texture</key>\n";
    out += "    <dict>\n";
    out += "        <key>file</key><string>" + texturePath + "</string>\n";
    out += "        " + integer("width", sheet.texture.width()) + "\n";
    out += "        " + integer("height", sheet.texture.height()) + "\n";
    out += "    </dict>\n";
    out += "</dict>\n";
    out += "</plist>\n";
    return out;
}

}  // namespace make_assets
