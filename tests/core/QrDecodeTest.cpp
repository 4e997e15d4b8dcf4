// Covers: QV_Header::QRGenerator (src/core/QrImage.cpp), read back with zbar.
// The drawn QR image is a real QR code: its squares, painted into a bitmap as the screen shows
// them (after the flip), decode to the text that went in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTest.h"
#include "engine/DrawNode.h"
#include "support/QrReading.h"

namespace coretest {
namespace {

using QrDecode = CoreTest;

TEST_F(QrDecode, TheDrawnImageDecodesToItsText) {
    std::string longText;
    for (int i = 0; longText.size() < 300; ++i) longText += "Quor-" + std::to_string(i) + " ";
    longText.resize(300);
    for (const std::string& text :
         {std::string("HELLO WORLD"),
          std::string("0x52908400098527886E0F7030069857D2E4169EE7/821012345678/ETH/Quor"), longText}) {
        for (int module : {8, 12}) {
            engine::Layer* layer = engine::Layer::create();
            runTestScreen()->addChild(layer);
            shared().QRGenerator(layer, text.c_str(), engine::Vec2(0, 1200), module, 0, 0);
            ASSERT_EQ(layer->getChildrenCount(), 1u);
            auto* node = dynamic_cast<engine::DrawNode*>(layer->getChildren()[0]);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(testkit::readDrawnQr(*node), std::vector<std::string>{text})
                << text.size() << " bytes, m " << module;
        }
    }
}

}  // namespace
}  // namespace coretest
