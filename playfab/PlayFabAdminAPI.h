#pragma once

#include "playfab/AdminModels.h"
#include "playfab/ApiCall.h"

namespace playfab {

// The admin calls; they need the developer secret key and fail without sending
// when none is set.
class PlayFabAdminAPI {
public:
    static void UpdateUserTitleDisplayName(const AdminModels::UpdateUserTitleDisplayNameRequest& request,
                                           ResultCallback<AdminModels::UpdateUserTitleDisplayNameResult> onResult,
                                           ErrorCallback onError);
};

} // namespace playfab
