#pragma once
// Float vectors: TVec2 for points and sizes on screen, TVec3 and TVec4 for
// the renderer's 3D paths and the rows of the matrices. Plain values; nothing
// checks for zero divisors or non-finite components, so callers that divide
// by a length do their own test.

struct TVec4;

struct TVec2 {
    float x = 0, y = 0;

    TVec2() = default;
    TVec2(float x, float y) : x(x), y(y) {}

    TVec2& operator+=(const TVec2& v) { x += v.x; y += v.y; return *this; }
    TVec2& operator-=(const TVec2& v) { x -= v.x; y -= v.y; return *this; }
    TVec2& operator*=(float s) { x *= s; y *= s; return *this; }
    TVec2 operator-() const { return TVec2(-x, -y); }

    float Length() const;
};

struct TVec3 {
    float x = 0, y = 0, z = 0;

    TVec3() = default;
    TVec3(float x, float y, float z) : x(x), y(y), z(z) {}
    TVec3(const TVec2& v, float z) : x(v.x), y(v.y), z(z) {}
    // Drops w; explicit so that a 4D value never shrinks silently.
    explicit TVec3(const TVec4& v);

    TVec3 operator-() const { return TVec3(-x, -y, -z); }

    float Length() const;
};

struct TVec4 {
    float x = 0, y = 0, z = 0, w = 0;

    TVec4() = default;
    TVec4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    TVec4(const TVec3& v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}
};

inline TVec3::TVec3(const TVec4& v) : x(v.x), y(v.y), z(v.z) {}

// Exact comparison: a NaN component never compares equal, not even to itself.
inline bool operator==(const TVec2& a, const TVec2& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const TVec2& a, const TVec2& b) { return !(a == b); }

inline TVec2 operator+(const TVec2& a, const TVec2& b) { return TVec2(a.x + b.x, a.y + b.y); }
inline TVec2 operator-(const TVec2& a, const TVec2& b) { return TVec2(a.x - b.x, a.y - b.y); }
inline TVec2 operator*(const TVec2& v, float s) { return TVec2(v.x * s, v.y * s); }
inline TVec2 operator*(float s, const TVec2& v) { return TVec2(v.x * s, v.y * s); }
inline TVec2 operator/(const TVec2& v, float s) { return TVec2(v.x / s, v.y / s); }

inline TVec3 operator+(const TVec3& a, const TVec3& b) { return TVec3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline TVec3 operator-(const TVec3& a, const TVec3& b) { return TVec3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline TVec3 operator*(const TVec3& v, float s) { return TVec3(v.x * s, v.y * s, v.z * s); }
inline TVec3 operator*(float s, const TVec3& v) { return v * s; }

inline float DotProduct(const TVec3& a, const TVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
