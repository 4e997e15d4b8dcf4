// The recent recipients of transfers: up to 12, newest first, kept in memory and written through to
// the settings store under "LCNT", "LNAME%d" and "LPHONE%d".
#include <cstdio>
#include <string>

#include "core/QV_Header.h"
#include "engine/UserDefault.h"

namespace {

std::string slotKey(const char* prefix, int slot) {
    char key[50];
    std::snprintf(key, sizeof key, "%s%d", prefix, slot);
    return key;
}

void writeList(const QV_Header& shared) {
    engine::UserDefault& store = engine::UserDefault::instance();
    store.setIntegerForKey("LCNT", shared.recentCount);
    for (int i = 0; i < shared.recentCount; ++i) {
        store.setStringForKey(slotKey("LNAME", i), shared.recentNames[i]);
        store.setStringForKey(slotKey("LPHONE", i), shared.recentPhones[i]);
    }
    store.flush();
}

}  // namespace

void QV_Header::GetSendList() {
    engine::UserDefault& store = engine::UserDefault::instance();
    int count = store.getIntegerForKey("LCNT", 0);
    if (count < 0) count = 0;
    if (count > kMaxRecent) count = kMaxRecent;
    recentCount = count;
    for (int i = 0; i < count; ++i) {
        recentNames[i] = store.getStringForKey(slotKey("LNAME", i), "");
        recentPhones[i] = store.getStringForKey(slotKey("LPHONE", i), "");
    }
    for (int i = count; i < kMaxRecent; ++i) {
        recentNames[i].clear();
        recentPhones[i].clear();
    }
    recentListLoaded_ = true;

    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (recentPhones[i].empty()) continue;
        if (kept != i) {
            recentNames[kept] = std::move(recentNames[i]);
            recentPhones[kept] = std::move(recentPhones[i]);
        }
        ++kept;
    }
    if (kept == count) return;
    for (int i = kept; i < count; ++i) {
        recentNames[i].clear();
        recentPhones[i].clear();
    }
    recentCount = kept;
    writeList(*this);
}

void QV_Header::SetSendList(std::string phone, std::string name) {
    // A screen reached without the recipient screen (the QR tab) has not loaded the list yet;
    // rewriting the store from an empty list would lose the stored entries.
    if (!recentListLoaded_) GetSendList();
    for (int i = 0; i < recentCount; ++i) {
        if (recentPhones[i] == phone) return;
    }
    for (int i = kMaxRecent - 1; i > 0; --i) {
        recentNames[i] = std::move(recentNames[i - 1]);
        recentPhones[i] = std::move(recentPhones[i - 1]);
    }
    recentNames[0] = std::move(name);
    recentPhones[0] = std::move(phone);
    if (recentCount < kMaxRecent) ++recentCount;
    writeList(*this);
}
