// The home screen's contact sync, once per run: the device's contacts are sent to "checkJoin" in
// pages of at most 100 numbers and sorted into members and non-members of the service. Each page's
// reply lists the members in the order their numbers were sent, so one forward merge sorts a page.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/ContactNumber.h"
#include "core/FormEncoding.h"
#include "core/MemberReply.h"
#include "core/QV_Header.h"
#include "core/RecordFill.h"
#include "core/ValueSets.h"
#include "wallet/ContactListReader.h"
#include "wallet/Main.h"

namespace {

constexpr int kPageSize = 100;
// How much of the host's contact list one frame reads: a list of 10,000 contacts takes about nine
// frames, each well within a millisecond.
constexpr std::size_t kContactListBytesPerFrame = 48 * 1024;
// A page's body is formatted into a 50000-byte buffer.
constexpr std::size_t kPageBodyLimit = 50000;
const int kBusyTag = ScreenTag::BusyBlocker;
const int kFullBusyTag = ScreenTag::FullBusyOverlay;

// How many contacts page `page` carries: 100 for a full page, fewer for the last, 0 past the end.
int pageSize(int contactCount, int page) {
    const long long left = static_cast<long long>(contactCount) - static_cast<long long>(page) * kPageSize;
    return static_cast<int>(std::clamp<long long>(left, 0, kPageSize));
}

std::int64_t contactValue(const _J_MYPHONELIST& contact) {
    return ulvet::contactNumberValue(
        ulvet::normaliseContactNumber(contact.phone, QV_Header::g()->countryCode));
}

}  // namespace

void Main::showSyncBusyOverlay() {
    // An overlay that is already up belongs to a request of the screen (the balances while the
    // screen opens): its reply takes it down, and the sync must not take it down before then.
    engine::Node* before = getChildByTag(kBusyTag);
    const bool ours = !before || before == syncBusyOverlay_.get();
    QV_Header::g()->Loading(this, true, kBusyTag, kBusyTag);
    syncBusyOverlay_ = ours ? getChildByTag(kBusyTag) : nullptr;
}

void Main::endContactSync() {
    QV_Header* shared = QV_Header::g();
    shared->Loading3(this, false, kFullBusyTag, kFullBusyTag);
    // Only the sync's own overlay: one that the screen showed since for a request of its own stays.
    engine::Node* overlay = syncBusyOverlay_.get();
    if (overlay && overlay->getParent() == this && getChildByTag(kBusyTag) == overlay) {
        shared->Loading(this, false, kBusyTag, kBusyTag);
    }
    syncBusyOverlay_ = nullptr;
}

void Main::myInfoCallback1777() {
    QV_Header* shared = QV_Header::g();
    if (shared->GetOK().empty()) {
        if (!permissionWaitShown) {
            permissionWaitShown = true;
            showSyncBusyOverlay();
        }
        runAfter(1.0f, [this] { myInfoCallback1777(); });
        return;
    }

    // Read where the host's text lies, or copied from the host a piece a frame: a list of 100,000
    // contacts is about 4 MB, whose copy alone would stall one frame for milliseconds.
    std::unique_ptr<engine::HostTextPieces> contactList = shared->GetPhoneListInPieces();
    showSyncBusyOverlay();
    // Up from the start of the read, which takes frames: the balance reply takes the busy overlay
    // down meanwhile, and a member who left the screen then would stop the read.
    shared->Loading3(this, true, kFullBusyTag, kFullBusyTag);
    contactListReader_ = std::make_unique<ContactListReader>(std::move(contactList));
    readContactList();
}

void Main::readContactList() {
    if (!contactListReader_) return;
    if (!contactListReader_->step(kContactListBytesPerFrame)) {
        runAfter(0, [this] { readContactList(); });
        return;
    }
    const std::unique_ptr<ContactListReader> reader = std::move(contactListReader_);
    startContactPages(*reader);
}

void Main::onExit() {
    // A read cut short by leaving the screen sent nothing: the next home screen syncs instead.
    if (contactListReader_) {
        contactListReader_.reset();
        QV_Header::g()->mainStartPending = true;
    }
    Scene::onExit();
}

void Main::startContactPages(ContactListReader& reader) {
    QV_Header* shared = QV_Header::g();
    const engine::json::Value* payload =
        reader.parsed() ? &engine::json::array(reader.parsed()->root(), "payload") : nullptr;
    contactCount = static_cast<std::int32_t>(payload ? payload->Size() : reader.contacts().size());
    if (contactCount == 0) {
        endContactSync();
        return;
    }
    if (payload) {
        ulvet::fillDeviceContacts(*shared, reader.parsed()->root());
    } else {
        shared->deviceContacts = std::move(reader.contacts());
    }
    // Room for every contact in either list from the start: a list that grows late in the sync moves
    // all it holds within one page's frame (over a millisecond at 30,000 contacts), while room not
    // yet written takes no memory until the page replies fill it.
    const auto room = static_cast<std::size_t>(contactCount);
    shared->memberContacts.reserve(shared->memberContacts.size() + room);
    shared->nonMemberContacts.reserve(shared->nonMemberContacts.size() + room);
    sendContactPage(0);
}

void Main::myInfoCallback1778(int page) {
    sendContactPage(page);
}

void Main::sendContactPage(int page) {
    QV_Header* shared = QV_Header::g();
    const int first = page * kPageSize;
    const int count =
        std::min<int>(pageSize(contactCount, page),
                      std::max<int>(0, static_cast<int>(shared->deviceContacts.size()) - first));
    std::string body = "token=" + ulvet::formEncode(shared->token) + "&media=mobile&ids=";
    sentPage_ = page;
    sentNumbers_.clear();
    // A number that would not fit the body is left out rather than cut or overflowing.
    bool any = false;
    for (int k = 0; k < count; ++k) {
        std::string piece = any ? std::string(",") : std::string();
        const std::string number =
            ulvet::normaliseContactNumber(shared->deviceContacts[first + k].phone, shared->countryCode);
        sentNumbers_.push_back(ulvet::contactNumberValue(number));
        piece += number;
        const std::string encoded = ulvet::formEncode(piece);
        if (body.size() + encoded.size() >= kPageBodyLimit) continue;
        body += encoded;
        any = true;
    }
    ulvet::sendApiRequestBody(this, &Main::HttpRequestCompleted2, "checkJoin", std::to_string(page),
                              std::move(body), kPageBodyLimit);
}

void Main::HttpRequestCompleted2(engine::HttpClient*, engine::HttpResponse* response) {
    // The sync keeps its own overlays through the reply; every failure ends it.
    ulvet::ReplyRules rules;
    rules.hideOverlay = false;
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response, rules);
    if (!reply.succeeded() || reply.tag() < 0) {
        endContactSync();
        return;
    }
    const int page = reply.tag();
    classifyContactPage(page, reply.payload());
    if (pageSize(contactCount, page) == kPageSize) {
        runAfter(0.1f, [this, page] { myInfoCallback1778(page + 1); });
    } else {
        endContactSync();
    }
}

void Main::classifyContactPage(int page, const engine::json::Value& payload) {
    if (!payload.IsArray()) return;
    QV_Header* shared = QV_Header::g();
    const std::vector<_J_MYPHONELIST>& contacts = shared->deviceContacts;
    const long long first = static_cast<long long>(page) * kPageSize;
    const long long available = std::max<long long>(0, static_cast<long long>(contacts.size()) - first);
    const int count = static_cast<int>(std::min<long long>(pageSize(contactCount, page), available));
    // The numbers the page was sent with; worked out again only for a page that is not the one out.
    const bool sent = page == sentPage_ && sentNumbers_.size() == static_cast<std::size_t>(count);

    int next = 0;
    std::int64_t id = 0;
    for (const engine::json::Value& element : payload.GetArray()) {
        // An id that is neither text nor a whole number keeps the one before it.
        ulvet::takeMemberId(element, id);
        while (next < count) {
            const _J_MYPHONELIST& contact = contacts[static_cast<std::size_t>(first + next)];
            const std::int64_t number =
                sent ? sentNumbers_[static_cast<std::size_t>(next)] : contactValue(contact);
            ++next;
            if (number == id) {
                shared->memberContacts.push_back(contact);
                break;
            }
            shared->nonMemberContacts.push_back(contact);
        }
    }
    for (; next < count; ++next)
        shared->nonMemberContacts.push_back(contacts[static_cast<std::size_t>(first + next)]);
}
