#pragma once

#include <string>

/// Names, packs and unpacks compressed bundles: single LZMA streams, whatever their ending suggests.
/// An output file is replaced in one step. A missing input answers false, and any other failure is thrown.
namespace playpen::Compress {

bool IsCompressFile(const std::string& fileName);
std::string GetCompressFileName(const std::string& fileName);
/// Without the final ending of a compressed file.
std::string GetDefaultFileName(const std::string& compressFileName);

/// Without `outFile`, the output is named by the two functions above.
bool CompressFile(const std::string& inFile, const std::string& outFile = "");
bool DecompressFile(const std::string& inFile, const std::string& outFile = "");

/// The format holds one file, so this always answers false.
bool CompressDirectory(const std::string& dir, const std::string& outFile);

}  // namespace playpen::Compress
