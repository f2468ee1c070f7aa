/*
 * Converts between a plain file and one LZMA stream, deriving the output's name from the input's
 * when the caller gives none. Packing handles the file as a whole, while unpacking passes it on
 * block by block.
 */
#include "content/download/compress.h"

#include "content/packs/pack_names.h"
#include "engine/io/files.h"
#include "engine/io/lzma.h"

namespace playpen::Compress {

namespace io = engine::io;

bool IsCompressFile(const std::string& fileName) {
  return fileName.ends_with(kCompressedEnding);
}

std::string GetCompressFileName(const std::string& fileName) {
  return fileName + kCompressedEnding;
}

std::string GetDefaultFileName(const std::string& compressFileName) {
  // A name without the ending comes back unchanged.
  return IsCompressFile(compressFileName) ? io::WithoutExtension(compressFileName) : compressFileName;
}

bool CompressFile(const std::string& inFile, const std::string& outFile) {
  if (!io::FileExists(inFile)) return false;
  io::WriteFile(outFile.empty() ? GetCompressFileName(inFile) : outFile,
                io::LzmaCompress(io::ReadFile(inFile)));
  return true;
}

bool DecompressFile(const std::string& inFile, const std::string& outFile) {
  if (!io::FileExists(inFile)) return false;
  io::AtomicFile output(outFile.empty() ? GetDefaultFileName(inFile) : outFile);
  io::LzmaDecompressFile(inFile, [&](std::string_view block) { output.Append(block); });
  // Comes after the last block, so a stream that throws halfway leaves the function with nothing
  // committed.
  output.Commit();
  return true;
}

bool CompressDirectory(const std::string&, const std::string&) {
  return false;
}

}  // namespace playpen::Compress
