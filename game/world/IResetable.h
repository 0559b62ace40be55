#pragma once
// Parts of a pooled world object that go back to their first state when the object returns to its pool.

class IResetable {
public:
    virtual ~IResetable() = default;
    virtual void ResetObject() = 0;
};
