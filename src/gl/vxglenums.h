#pragma once

#include <cstdint>

// The layer's enumerations carry OpenGL constants, passed to GL unchanged.
using VXGLErrorCode = uint32_t;   // glGetError values; 0 = no error
using VXGLFeature = int32_t;      // capabilities for glEnable / glDisable
using VXGLWrapMode = uint32_t;    // texture wrap modes
using VXGLScalingMode = uint32_t; // texture filters
using VXGLPixelFormat = uint32_t; // pixel formats of VXGLPicture

namespace VXGLConstants {
constexpr uint32_t kClamp = 0x2900;
constexpr uint32_t kRepeat = 0x2901;
constexpr uint32_t kNearest = 0x2600;
constexpr uint32_t kLinear = 0x2601;
constexpr uint32_t kAlpha = 0x1906;
constexpr uint32_t kRGB = 0x1907;
constexpr uint32_t kRGBA = 0x1908;
constexpr uint32_t kLuminance = 0x1909;
constexpr uint32_t kLuminanceAlpha = 0x190A;
}

// An argument that is not given.
constexpr int32_t kVXGLNotGiven = -10000;
constexpr double kVXGLNotGivenReal = -10000.0;
