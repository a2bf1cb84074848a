/*
 * Gives symbols default visibility only while the library builds.
 */
#pragma once

#if defined(TAVIXPLATFORM_BUILDING)
#define TAVIXPLATFORM_EXPORT __attribute__((visibility("default")))
#else
#define TAVIXPLATFORM_EXPORT
#endif
