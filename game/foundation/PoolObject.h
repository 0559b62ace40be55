#pragma once
// The pool's bookkeeping that every pooled item keeps alike: its place in the pool and whether it is free.
// Items derive from this and add only their spawn and release behaviour.
#include "foundation/IPoolObject.h"

class PoolObject : public IPoolObject {
public:
    int IndexInPool() const override { return _indexInPool; }
    void SetIndexInPool(int index) override { _indexInPool = index; }
    bool IsAvailableInPool() const override { return _isAvailableInPool; }
    void SetIsAvailableInPool(bool available) override { _isAvailableInPool = available; }

protected:
    /// An item starts outside any pool (index -1) and handed out, unless it says otherwise.
    explicit PoolObject(int index = -1, bool available = false) : _indexInPool(index), _isAvailableInPool(available) {}

private:
    int _indexInPool;
    bool _isAvailableInPool;
};
