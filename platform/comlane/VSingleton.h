#pragma once

// Process-wide instance of T, created on first use (thread-safe since C++11).
// T may keep its constructor private and befriend VSingleton<T>.
template<class T>
class VSingleton
{
public:
    static T* getInstance()
    {
        static T instance;
        return &instance;
    }

    VSingleton() = delete;
};
