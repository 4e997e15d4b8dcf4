// The first screen of the partner-membership sign-up group: the title artwork, the app-version check
// and the membership check of the device's own number. A member goes on to the phone-number login;
// anyone else chooses between the partner sign-up form and the partner-ID login.
#pragma once

#include <string>
#include <string_view>

#include "core/QVSelDelegate.h"
#include "engine/Json.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Label;
}  // namespace engine

class QV_Header;

class JoinCheck : public engine::Scene, public QVSelDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    // Lays the page out without buttons and sends the version check.
    bool init() override;

    ENGINE_TYPE_NAME(JoinCheck, Scene);

    // This screen opens no picker; both only take away one that is there.
    void closeM(int v) override;
    void closeM2(int mode, int row) override;

    // Builds or rebuilds the content layer (with the two buttons when `withButtons`).
    void Reflash(bool withButtons);
    // Sends the membership check of the own number.
    void myInfoCallback666();
    // The reply handler of both requests, dispatched on the request's tag.
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // The two sign-up buttons.
    void menuLoginCallback(engine::Ref* sender, int tag);

    // The back-key toast: a first press shows it for 2 s, a second press while it shows ends the app.
    void StartBMsg();
    void EndBMsg(engine::Node* node);

    static constexpr int kVersionTag = 1;
    static constexpr int kCheckJoinTag = 1777;
    static constexpr int kGeneralSignUpTag = 99;
    static constexpr int kPartnerIdTag = 199;

    JoinCheck() = default;

protected:
    ~JoinCheck() override = default;

private:
    void onMembershipReply(const engine::json::Value& payload);

    // The one version label; a rebuild puts a new one in its place.
    engine::WeakPtr<engine::Label> versionLabel_;
};

// The own number as the membership check sends it: the own-number rule's result, once more without
// dashes, led by its calling code (the remembered one when none leads it) and without a doubled code.
std::string membershipCheckNumber(QV_Header& shared);
