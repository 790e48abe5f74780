#pragma once

namespace engine {

// The push-notification service. A desktop has no notifications: initialising only
// records that the game asked for it, which the runner and tests can see.
class PushNotifications {
public:
    static void init();
    static bool isInitialised();
};

} // namespace engine
