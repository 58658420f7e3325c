#pragma once

// For singletons reached both as X::getInstance().f() and X::getInstance()->f():
// getInstance() returns a reference, and the class converts to its own
// pointer and answers operator->, so both forms (and passing it where a
// pointer is expected, e.g. to connect) work.
template <class T> class VDualAccess
{
public:
    T* operator->() { return static_cast<T*>(this); }
    const T* operator->() const { return static_cast<const T*>(this); }
    operator T*() { return static_cast<T*>(this); }
    operator const T*() const { return static_cast<const T*>(this); }

protected:
    VDualAccess() = default;
    ~VDualAccess() = default;
};
