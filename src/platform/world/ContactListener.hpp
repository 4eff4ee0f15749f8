// What a component implements to hear of 2D contacts of its object: contactBegan when a solid
// collider of another object starts to overlap one of this object's colliders, triggerEntered
// when either of the two is a trigger volume. `other` is the other collider's object (its tag
// says what it is). Told by the ContactPass of the World before the frame's updates.
#pragma once

namespace holdout::platform {

class GameObject;

class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void contactBegan(GameObject& other) { (void)other; }
    virtual void triggerEntered(GameObject& other) { (void)other; }
};

} // namespace holdout::platform
