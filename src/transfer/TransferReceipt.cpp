#include "transfer/TransferReceipt.h"

#include <utility>

#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Menu.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::palette::kBlack;
using ulvet::palette::kWhite;

namespace ulvet {

namespace {

using ulvet::palette::kDeepBlue;
using ulvet::palette::kPaleInk;
using ulvet::palette::kSlate;

}  // namespace

engine::Node* addTransferReceipt(engine::Node* screen, const ReceiptLook& look, const ReceiptFigures& figures,
                                 engine::MenuItem::Callback onOk) {
    const engine::Size visible = visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const int language = QV_Header::g()->language;

    auto* page = engine::LayerColor::create(kWhite, w, h);

    if (!look.parties.empty()) {
        if (engine::Label* parties =
                addText(page, look.parties, "fonts/2.ttf", look.partiesSize, kPaleInk, Vec2(w / 2, h - 172),
                        Vec2(0.5f, 0.5f), engine::TextHAlignment::Center)) {
            parties->setVerticalAlignment(engine::TextVAlignment::Center);
        }
    }
    addText(page,
            std::string(
                byLanguage(language, "아래와 같이", "The transfer is complete.", "如下所示，汇款已完成。")),
            "fonts/2.ttf", 40.5f, kBlack, Vec2(w / 2, h - look.firstLineDepth));
    addText(page, std::string(byLanguage(language, "송금이 완료되었습니다.", "", "")), "fonts/2.ttf", 40.5f,
            kBlack, Vec2(w / 2, h - look.firstLineDepth - 50));

    auto* separator = engine::LayerColor::create(kWhite, w, 2);
    separator->setPosition(Vec2(0, h - 649));
    page->addChild(separator);

    struct Row {
        std::string_view caption;
        std::string value;
        Color4B colour;
    };
    const Row rows[] = {
        {byLanguage(language, "송금 수량.", "Remittance amount", "汇款金额"),
         amountWithSymbol(figures.amount, figures.symbol), kBlack},
        {byLanguage(language, "수수료", "fees", "手续费"),
         feeText(figures.fee, figures.symbol, look.freeText), kDeepBlue},
        {byLanguage(language, "출금 금액", "Withdrawal amount", "提款金额"),
         amountWithSymbol(withdrawalTotal(figures.fee, figures.amount), figures.symbol), kBlack},
    };
    float y = h - 685;
    for (const Row& row : rows) {
        addText(page, std::string(row.caption), "fonts/2.ttf", look.rowSize, kSlate, Vec2(63, y),
                kLeftMiddle);
        addText(page, row.value, "fonts/2.ttf", look.rowSize, row.colour, Vec2(w - 61, y), kRightMiddle);
        y -= 40;
    }

    addPictureButton(page, look.okImage, kReceiptOkTag, Vec2(w / 2, 141), std::move(onOk));
    addText(page, std::string(byLanguage(language, "확인", "OK", "확인")), "fonts/2.ttf", 43, kWhite,
            Vec2(w / 2, 141));

    // Swallowing, no tap reaches the amount page underneath.
    if (look.swallowTaps) return addPageOver(screen, page, kReceiptZ, kReceiptTag);
    screen->addChild(page, kReceiptZ, kReceiptTag);
    return page;
}

}  // namespace ulvet
