#pragma once

#include <string>

namespace engine {
class Node;
}

// The running scene as a JSON tree of its nodes, for the runner's "tree" command.
std::string dumpSceneTree(engine::Node* root);
// Every key of the key-value store with its value, as a JSON object.
std::string dumpStore();
