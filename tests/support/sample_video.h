#pragma once

#include <string>

namespace test {

/// The bytes of an H.264 and AAC file of 160 x 90 pixels with a steady tone. Its top half is white; its
/// bottom half is red for the first half of the time, then blue.
std::string SampleVideo(double seconds);

/// The bytes of an H.264 and AAC file of `width` x `height` pixels, all red, for less than half a second.
std::string PlainVideo(int width, int height);

/// The bytes of an H.264 and AAC file of four frames of 64 x 64 pixels, one a second, and a tone at 8 kHz
/// that goes on for `soundSeconds`.
std::string LongSoundVideo(double soundSeconds);

}  // namespace test
