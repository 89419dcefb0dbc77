#pragma once

#include <string>
#include <string_view>

#include "engine/ads/ad_callback.h"

namespace engine::ads {

enum class EngineAdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class EngineAdsLoadError { Unknown, Initialization, InternalError, InvalidArgument, NoFill, Timeout };
enum class EngineAdsShowError {
    Unknown,
    NotInitialized,
    NotReady,
    AlreadyShowing,
    InternalError,
    InvalidArgument
};
// How a show ended. Other values may come from a newer network; they are passed on as they are.
enum class EngineAdsShowCompletionState : int { Skipped = 0, Completed = 1, Unknown = 2 };

std::string_view ToString(EngineAdsInitializationError error);
std::string_view ToString(EngineAdsLoadError error);
std::string_view ToString(EngineAdsShowError error);

class EngineAdsInitializationListener {
public:
    virtual ~EngineAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(EngineAdsInitializationError error, const std::string& message) = 0;
};

class EngineAdsLoadListener {
public:
    virtual ~EngineAdsLoadListener() = default;
    virtual void OnEngineAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnEngineAdsFailedToLoad(const std::string& placementId, EngineAdsLoadError error,
                                         const std::string& message) = 0;
};

class EngineAdsShowListener {
public:
    virtual ~EngineAdsShowListener() = default;
    virtual void OnEngineAdsShowFailure(const std::string& placementId, EngineAdsShowError error,
                                        const std::string& message) = 0;
    virtual void OnEngineAdsShowStart(const std::string& placementId) = 0;
    virtual void OnEngineAdsShowClick(const std::string& placementId) = 0;
    virtual void OnEngineAdsShowComplete(const std::string& placementId,
                                         EngineAdsShowCompletionState state) = 0;
};

// The calls the game makes of the engine vendor's ad network: ads by placement name.
// Listener calls come on a later frame, and never once the listener is gone.
class EngineAdsNetwork {
public:
    virtual ~EngineAdsNetwork() = default;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            ListenerRef<EngineAdsInitializationListener> listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual void Load(const std::string& placementId, ListenerRef<EngineAdsLoadListener> listener) = 0;
    virtual void Show(const std::string& placementId, ListenerRef<EngineAdsShowListener> listener) = 0;
};

}  // namespace engine::ads
