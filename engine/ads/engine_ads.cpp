/*
 * Gives the network's initialization, load and show errors fixed English names. The switches have
 * no default case, so a compiler that checks enum coverage can point out an enumerator added to
 * the header but not here. The returned views refer to string literals, so a caller may keep them
 * without copying.
 */
#include "engine/ads/engine_ads.h"

namespace engine::ads {

std::string_view ToString(EngineAdsInitializationError error) {
    switch (error) {
        case EngineAdsInitializationError::InternalError:
            return "InternalError";
        case EngineAdsInitializationError::InvalidArgument:
            return "InvalidArgument";
        case EngineAdsInitializationError::AdBlockerDetected:
            return "AdBlockerDetected";
        case EngineAdsInitializationError::Unknown:
            break;
    }
    // Reached for Unknown and also for a number cast to the enum that matches no case, so the
    // function returns a name for whatever value it is given.
    return "Unknown";
}

std::string_view ToString(EngineAdsLoadError error) {
    switch (error) {
        case EngineAdsLoadError::Initialization:
            return "Initialization";
        case EngineAdsLoadError::InternalError:
            return "InternalError";
        case EngineAdsLoadError::InvalidArgument:
            return "InvalidArgument";
        case EngineAdsLoadError::NoFill:
            return "NoFill";
        case EngineAdsLoadError::Timeout:
            return "Timeout";
        case EngineAdsLoadError::Unknown:
            break;
    }
    return "Unknown";
}

std::string_view ToString(EngineAdsShowError error) {
    switch (error) {
        case EngineAdsShowError::NotInitialized:
            return "NotInitialized";
        case EngineAdsShowError::NotReady:
            return "NotReady";
        case EngineAdsShowError::AlreadyShowing:
            return "AlreadyShowing";
        case EngineAdsShowError::InternalError:
            return "InternalError";
        case EngineAdsShowError::InvalidArgument:
            return "InvalidArgument";
        case EngineAdsShowError::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace engine::ads
