#pragma once
// Singlton<T>: one shared instance of a plain manager, made on first use.
//
//   class EventManager : public Singlton<EventManager> { friend class Singlton<EventManager>; ... };
//   EventManager::Instance().AddEvent(...);
//
// The instance is made through T's parameterless constructor, which may be non-public when T
// befriends Singlton<T>. The lock is taken only while the instance is still missing, and the
// test is repeated inside it, so the constructor runs once even when threads race. A
// constructor that throws leaves the instance missing (the next read tries again). The instance
// lives until the process ends.
#include <atomic>
#include <memory>
#include <mutex>

template <class T>
class Singlton {
public:
    static T& Instance() {
        if (T* p = _Instance.load(std::memory_order_acquire)) return *p;
        std::lock_guard<std::mutex> lock(SyncObject);
        T* p = _Instance.load(std::memory_order_relaxed);
        if (!p) {
            owner().reset(new T());
            p = owner().get();
            _Instance.store(p, std::memory_order_release);
        }
        return *p;
    }

    Singlton() = default;
    Singlton(const Singlton&) = delete;
    Singlton& operator=(const Singlton&) = delete;

protected:
    ~Singlton() = default;

private:
    static std::unique_ptr<T>& owner() {
        static std::unique_ptr<T> instance;
        return instance;
    }
    static inline std::atomic<T*> _Instance{nullptr};
    static inline std::mutex SyncObject;
};
