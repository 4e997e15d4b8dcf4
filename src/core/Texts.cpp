/*
 * Picks one of three wordings by language code and keeps the shared pop-up texts in one place.
 * Everything goes through byLanguage; only uiText reads the language from the shared state, while
 * the other functions take it from the caller.
 */
#include "core/Texts.h"

#include "core/QV_Header.h"
#include "core/ValueSets.h"

namespace ulvet {

// Returns one of the views it was given, without a copy, so the chosen text must outlive the
// result; string literals do. An unknown code such as 7 gives Korean.
std::string_view byLanguage(int language, std::string_view korean, std::string_view english,
                            std::string_view chinese) {
    if (language == UiLanguage::Chinese) return chinese;
    if (language == UiLanguage::English) return english;
    return korean;
}

std::string_view uiText(std::string_view korean, std::string_view english, std::string_view chinese) {
    return byLanguage(QV_Header::g()->language, korean, english, chinese);
}

std::string_view messageTitle(int language) {
    return byLanguage(language, "확인", "OK", "确定");
}

std::string_view confirmTitle(int language) {
    return byLanguage(language, "확인", "Confirm", "确定");
}

std::string_view checkInformationText(int language) {
    return byLanguage(language, "정보를 확인해주세요", "Please check the information.", "请检查信息");
}

std::string_view outcomeUnknownText(int language) {
    return byLanguage(language, "처리 결과를 알 수 없습니다. 다시 시도하기 전에 거래 내역을 확인해주세요.",
                      "The outcome is not known. Please check the history before trying again.",
                      "无法确认处理结果。请先查看交易记录，再重试。");
}

std::string_view backToastText(int language) {
    return byLanguage(language, "백버튼을 한번 더 누르시면 종료됩니다.",
                      "Press the Back button again to exit.", "再次点击返回按钮退出");
}

}  // namespace ulvet
