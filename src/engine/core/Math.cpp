/*
 * Converts between Euler angles in degrees and quaternions, both ways in the same axis order.
 */
#include "engine/core/Math.h"

Quat Quat::Euler(float xd, float yd, float zd) {
    // Degrees to half-angle radians: 90 becomes pi/4.
    const float k = 3.14159265358979f / 360.0f;
    float cx = std::cos(xd * k), sx = std::sin(xd * k);
    float cy = std::cos(yd * k), sy = std::sin(yd * k);
    float cz = std::cos(zd * k), sz = std::sin(zd * k);
    // z, then x, then y (the usual game-engine order).
    Quat qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
    return qy * qx * qz;
}

Vec3 Quat::EulerAngles() const {
    const float r2d = 57.2957795f;
    float sinx = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinx = Clamp(sinx, -1.0f, 1.0f);
    float ax = std::asin(sinx);
    float ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    // Negative angles move up a turn: -30 reads as 330.
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return {wrap(ax * r2d), wrap(ay * r2d), wrap(az * r2d)};
}
