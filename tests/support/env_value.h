#pragma once
// Sets or clears an environment variable for the life of the object, and
// gives back what it was.

#include <cstdlib>
#include <string>

class EnvValue {
public:
    EnvValue(const char* name, const char* value) : mName(name)
    {
        const char* old = getenv(name);
        mHad = old != nullptr;
        mOld = old ? old : "";
        Set(value);
    }
    ~EnvValue() { Set(mHad ? mOld.c_str() : nullptr); }
    EnvValue(const EnvValue&) = delete;
    EnvValue& operator=(const EnvValue&) = delete;

    // A null value clears the variable.
    void Set(const char* value)
    {
        if (value)
            setenv(mName, value, 1);
        else
            unsetenv(mName);
    }

private:
    const char* mName;
    bool mHad;
    std::string mOld;
};
