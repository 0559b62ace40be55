#pragma once
// The guided steps a menu may carry. The guided-steps work implements it; the menu only starts the next
// step when it opens.

class IMenuOnBoarding {
public:
    virtual ~IMenuOnBoarding() = default;
    virtual bool IsCompleted() const = 0;
    virtual void StartNextStep() = 0;
};
