#pragma once
// Util::Singleton<T>: a plain manager that sets itself up in the Init hook.
//
//   class Settings : public Util::Singleton<Settings> { protected: void Init() override { ... } };
//
// Instance() makes T through its public parameterless constructor and then runs Init once,
// before anyone sees the instance (C++ does not reach an override from the base constructor,
// so the accessor runs the hook right after construction). Creation uses the same
// test-lock-test as Singlton. Depose() drops the instance and frees it; the next read makes a new
// one and runs Init again. References taken before Depose must not be used afterwards.
#include <atomic>
#include <memory>
#include <mutex>

namespace Util {

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (T* p = _instance.load(std::memory_order_acquire)) return *p;
        std::lock_guard<std::mutex> lock(_objLock);
        T* p = _instance.load(std::memory_order_relaxed);
        if (!p) {
            auto made = std::make_unique<T>();
            static_cast<Singleton&>(*made).Init();
            owner() = std::move(made);
            p = owner().get();
            _instance.store(p, std::memory_order_release);
        }
        return *p;
    }

    static void Depose() {
        std::unique_ptr<T> old;
        {
            std::lock_guard<std::mutex> lock(_objLock);
            _instance.store(nullptr, std::memory_order_release);
            old = std::move(owner());
        }
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

protected:
    Singleton() = default;
    virtual void Init() {}

private:
    static std::unique_ptr<T>& owner() {
        static std::unique_ptr<T> instance;
        return instance;
    }
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _objLock;
};

}  // namespace Util
