#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds one reference to each autoreleased object until clear(), which the director
// calls at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> spare_;
};

} // namespace engine
