// Base of everything that lives in a World and can be referred to by a Handle: scene objects
// and components. An Object carries a shared lifeline that is cut when the object is destroyed,
// so non-owning references read as empty instead of dangling.
#pragma once

#include <memory>

namespace holdout::platform {

struct Lifeline {
    bool alive = true;
};

class Object {
public:
    Object() : lifeline_(std::make_shared<Lifeline>()) {}
    virtual ~Object() { lifeline_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }
    // False once the object has been marked for destruction (end of frame removes it).
    bool alive() const { return lifeline_->alive && !doomed_; }

protected:
    friend class World;
    void markDoomed() { doomed_ = true; }
    bool doomed() const { return doomed_; }

private:
    std::shared_ptr<Lifeline> lifeline_;
    bool doomed_ = false;
};

} // namespace holdout::platform
