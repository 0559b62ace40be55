#pragma once
// The SDK's event-analytics module: starts the event-analytics service in the analytics phase (its dependency
// check completes on a worker thread) and sends it the core's level and custom events once it is ready; before
// that, and for the whole run after a failed check, the events are dropped.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "monetization/sdk/IPexilThirdPartySdk.h"
#include "monetization/sdk/IPexilThirdPartySdkAsyncInitialization.h"
#include "monetization/sdk/PexilParameters.h"

class PexilEventAnalyticsModule : public engine::Component,
                                  public IPexilThirdPartySdk,
                                  public IPexilThirdPartySdkAsyncInitialization {
public:
    static constexpr const char* TemplateId = "uNl9XGnZC";
    /// How long the start-up blocks for the dependency check before it polls once a frame.
    static constexpr int FirstWaitMilliseconds = 200;

    std::string DpsTemplateIdOrName() const override { return TemplateId; }
    /// Not supported: the module starts asynchronously (logs an error).
    void Initialize(const PexilModuleInit& init) override;
    engine::Routine InitializeAsync(PexilModuleInit init) override;

    void LevelStart(int level);
    void LevelComplete(int level);
    void LevelFail(int level);
    void CustomEvent(const std::string& key, float value);
    void CustomEvent(const std::string& key, const PexilParameters& parameters);

    bool IsInitialized() const { return _state->initialized.load(); }
    bool HasConsent() const { return _hasConsent; }
    /// The service's event name for a key: " ", ":" and "-" become "_".
    static std::string CleanKey(const std::string& key);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// What the worker thread writes and the main thread reads; shared, so that a late worker never writes into
    /// a module that has gone.
    struct AsyncState {
        std::atomic<bool> initialized{false};
        std::atomic<bool> error{false};
        std::mutex lock;
        std::condition_variable done;
        std::string eventAnalyticsApp;  // guarded by lock
        std::string failedStatus;       // guarded by lock
    };

    void Log(const std::string& line) const;
    void StartDependencyCheck(std::shared_ptr<AsyncState> state, bool hasConsent, std::string userId);
    bool DependencyCheckDone() const;
    void Level(const char* line, const char* eventName, int level);

    std::shared_ptr<AsyncState> _state = std::make_shared<AsyncState>();
    bool _hasConsent = false;
};
