#pragma once
// Shared callable objects bound to an object's member function: what buttons
// run when pressed and what sounds and sequencers run when they complete.
//
// A callback does not keep its object alive. The object (usually a screen)
// must outlive everything that holds the callback, or those holders must be
// dropped first.

#include <memory>

namespace torvik_interactive {

class Callback : public std::enable_shared_from_this<Callback> {
public:
    virtual ~Callback() = default;
    virtual void execute() = 0;
};

template <class T>
class SimpleMethodCallback : public Callback {
public:
    using Method = void (T::*)();

    SimpleMethodCallback(T* object, Method method) : object(object), method(method) {}
    void execute() override { (object->*method)(); }

private:
    T* object;
    Method method;
};

template <class T, class P>
class SingleParameterMethodCallback : public Callback {
public:
    using Method = void (T::*)(P);

    SingleParameterMethodCallback(T* object, Method method, P value)
        : object(object), method(method), value(value) {}
    void execute() override { (object->*method)(value); }

private:
    T* object;
    Method method;
    P value;
};

template <class T>
std::shared_ptr<Callback> create_callback(T* object, void (T::*method)())
{
    return std::make_shared<SimpleMethodCallback<T>>(object, method);
}

template <class T, class P>
std::shared_ptr<Callback> create_callback(T* object, void (T::*method)(P), P value)
{
    return std::make_shared<SingleParameterMethodCallback<T, P>>(object, method, value);
}

} // namespace torvik_interactive
