#pragma once

#include "playfab/ApiCall.h"
#include "playfab/ServerModels.h"

namespace playfab {

// The server calls; they need the developer secret key and fail without sending
// when none is set.
class PlayFabServerAPI {
public:
    static void GetPlayersInSegment(const ServerModels::GetPlayersInSegmentRequest& request,
                                    ResultCallback<ServerModels::GetPlayersInSegmentResult> onResult,
                                    ErrorCallback onError);
};

} // namespace playfab
