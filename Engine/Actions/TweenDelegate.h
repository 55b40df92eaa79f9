// Mixed into a node that takes the values of `actions::tween`.
#pragma once

#include <string>

namespace engine {

class TweenDelegate {
public:
    virtual ~TweenDelegate() = default;

    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

} // namespace engine
