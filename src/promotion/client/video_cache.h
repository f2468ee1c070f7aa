#pragma once

#include "foundation/vocabulary.h"

/// Promotion videos on disk: one file for each URL, under the same name in every run.
namespace playpen::VideoCache {

/// From the persistent data folder. Creates the videos' folder.
std::string ShortPath(const std::string& url);
/// Deletes a file there that is too short to be a video.
std::string FullPath(const std::string& url);

bool Has(const std::string& url);
/// Deletes the URL's file, so that the next try downloads it again.
void Forget(const std::string& url);

/// The file appears only once it is whole.
Routine Download(std::string url);

}  // namespace playpen::VideoCache
