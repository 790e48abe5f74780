#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is shown. It covers the design space and is placed by its
// lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
