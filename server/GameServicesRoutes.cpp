/*
 * Connects the game's four addresses to the store and the configuration file. A client registers
 * to get an installation id and a secret, starts a session with the device token made from them,
 * and reports scores with the session token. The three POST handlers share one order: read the
 * body, fill a record, write it, and report success once the store has answered Ok. The handlers
 * share one options object and refer to the caller's store.
 */
#include "server/GameServicesRoutes.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "server/RemoteConfigFile.h"
#include "server/RequestBodies.h"
#include "services/ServiceToken.h"

namespace quillory::lindrel::server {

namespace {

namespace gs = brackenkit::gameservices;
using nlohmann::json;

HttpResponse JsonResponse(const json& body) {
    HttpResponse response;
    response.Body = body.dump();
    return response;
}

// Also the answer when no random bytes could be had, so the client sees the same 503 in both
// cases.
HttpResponse StoreFailure() {
    return ErrorResponse(503, "the store cannot take it now");
}

std::int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The division drops the part of a second: 86399999 gives 86399 seconds and "1970-01-01", 86400000
// gives 86400 and "1970-01-02". gmtime_r fills the local `utc`, so threads do not share a result
// buffer.
std::string UtcDay(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

void AddGameServicesRoutes(Router& router, IGameStore& store, GameServicesOptions options) {
    // The handlers run after this function has returned, so each holds a share of the options.
    // `store` and the object behind Config are not owned and must live as long as the handlers can
    // run.
    auto shared = std::make_shared<GameServicesOptions>(std::move(options));
    // Filling in the clock once lets the handlers call NowMs without testing it.
    if (!shared->NowMs) shared->NowMs = SystemNowMs;

    router.Add({"POST", "/auth/registerdevice/", TokenKind::None, 4096,
                [&store, shared](const HttpRequest& request, const RouteContext&) {
                    std::string why;
                    std::optional<RegisterDeviceBody> body = ReadRegisterDevice(request.Body, &why);
                    if (!body) return ErrorResponse(422, why);
                    const auto& ids = shared->AppIDs;
                    // The match is exact, and an empty AppIDs list refuses every registration.
                    if (std::find(ids.begin(), ids.end(), body->AppID) == ids.end())
                        return ErrorResponse(422, "app_id names no application of this server");
                    // The hex text is twice as long as the byte count: 32 characters for the id
                    // and 64 for the secret.
                    std::optional<std::string> id = RandomHex(16);
                    std::optional<std::string> secret = RandomHex(32);
                    if (!id || !secret) return StoreFailure();
                    InstallationRecord record;
                    record.InstallationID = *id;
                    record.SecretKey = *secret;
                    // Authenticator::Check hashes the incoming token and looks it up by this
                    // digest, so both sides must build the token with the same gs::DeviceToken and
                    // hash it with TokenDigest; a change to one alone would refuse registered
                    // devices.
                    record.DeviceTokenDigest = TokenDigest(gs::DeviceToken(*id, *secret));
                    record.DeviceUdid = body->DeviceUdid;
                    record.AppID = body->AppID;
                    record.AppVersion = body->AppVersion;
                    record.AppPlatform = body->AppPlatform;
                    record.CreatedAtMs = shared->NowMs();
                    if (store.AddInstallation(record) != StoreStatus::Ok) return StoreFailure();
                    // The later answers do not repeat the secret, so a client that loses this one
                    // has to register again.
                    return JsonResponse({{"InstallationID", *id}, {"SecretKey", *secret}});
                }});

    router.Add({"POST", "/auth/startsession/", TokenKind::Device, 4096,
                [&store, shared](const HttpRequest& request, const RouteContext& context) {
                    std::string why;
                    std::optional<StartSessionBody> body = ReadStartSession(request.Body, &why);
                    if (!body) return ErrorResponse(422, why);
                    std::optional<std::string> id = RandomHex(16);
                    if (!id) return StoreFailure();
                    SessionRecord record;
                    record.SessionID = *id;
                    // The installation comes from the token's owner, not from the body.
                    record.InstallationID = context.Owner.InstallationID;
                    // The session token is built from the new id and the secret issued at
                    // registration. The client holds that secret already, so sending back the id
                    // is enough for it to build the same token.
                    record.SessionTokenDigest = TokenDigest(gs::SessionToken(
                        context.Owner.InstallationID, *id, context.Owner.SecretKey));
                    record.NetworkStatus = body->NetworkStatus;
                    record.DeviceModel = body->DeviceModel;
                    record.DeviceVendor = body->DeviceVendor;
                    record.ScreenWidth = body->ScreenWidth;
                    record.OsVersion = body->OsVersion;
                    record.Locale = body->Locale;
                    record.ScreenHeight = body->ScreenHeight;
                    record.OsName = body->OsName;
                    record.StartedAtMs = shared->NowMs();
                    const StoreStatus status = store.StartSession(record);
                    // The token was accepted before this handler ran, so NotFound means that the
                    // installation no longer exists at the time of the write. That is a refusal,
                    // not an outage, hence 401 instead of 503.
                    if (status == StoreStatus::NotFound)
                        return ErrorResponse(401, "the token is refused");
                    if (status != StoreStatus::Ok) return StoreFailure();
                    return JsonResponse({{"SessionID", *id}});
                }});

    router.Add({"POST", "/game/solitairelindrel/log/score", TokenKind::Session, 4096,
                [&store, shared](const HttpRequest& request, const RouteContext& context) {
                    std::string why;
                    std::optional<ScoreBody> body = ReadScore(request.Body, &why);
                    if (!body) return ErrorResponse(422, why);
                    ScoreRecord record;
                    record.InstallationID = context.Owner.InstallationID;
                    record.SessionID = context.Owner.SessionID;
                    record.DeckID = body->DeckID;
                    record.DeckTypeID = body->DeckTypeID;
                    // The reported time is taken as milliseconds, with no conversion.
                    record.TimeMs = body->Time;
                    record.Points = body->Points;
                    record.NumberSuits = body->NumberSuits;
                    record.Moves = body->Moves;
                    record.Platform = body->Platform;
                    record.Success = body->Success;
                    record.IsDebug = body->IsDebug;
                    record.ReceivedAtMs = shared->NowMs();
                    // The day is worked out from the stored time, not from a second clock reading,
                    // so the two agree even around midnight.
                    record.Day = UtcDay(record.ReceivedAtMs);
                    if (store.AddScore(record) != StoreStatus::Ok) return StoreFailure();
                    return JsonResponse({{"Stored", true}});
                }});

    router.Add(
        {"GET", "/config", TokenKind::None, 0, [shared](const HttpRequest&, const RouteContext&) {
             // Config is tested on each request: null answers 404, while a file that yields no
             // text answers 503.
             if (shared->Config == nullptr) return ErrorResponse(404, "no configuration is served");
             std::optional<std::string> text = shared->Config->Current();
             if (!text) return ErrorResponse(503, "the configuration file is not usable");
             HttpResponse response;
             // The text is sent as Current returned it, without passing through the JSON library
             // here.
             response.Body = std::move(*text);
             return response;
         }});
}

}  // namespace quillory::lindrel::server
