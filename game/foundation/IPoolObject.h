#pragma once
// What a Pool<T> needs from the items it holds: their place in the pool, whether they are free, and the two
// notifications of being handed out and taken back.

class IPoolObject {
public:
    virtual ~IPoolObject() = default;

    virtual int IndexInPool() const = 0;
    virtual void SetIndexInPool(int index) = 0;
    virtual bool IsAvailableInPool() const = 0;
    virtual void SetIsAvailableInPool(bool available) = 0;
    /// The item was just handed out (active, placed).
    virtual void OnPoolSpawn() = 0;
    /// The item was just taken back (inactive, under the pool's root).
    virtual void OnPoolRelease() = 0;
};
