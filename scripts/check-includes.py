#!/usr/bin/env python3
"""Fails when a source includes a module that its own does not link, or a library that it does not wrap.

The modules and what each may use are read from src/CMakeLists.txt.
"""
import pathlib
import re
import sys

SOURCES = pathlib.Path(__file__).resolve().parent.parent / "src"

# The start of a third-party header's name, and the modules that may include it.
WRAPPED = {
    r"nlohmann/": {"engine/io"},
    r"zip\.h|lzma\.h|zlib\.h|plist/|openssl/": {"engine/io"},
    r"curl/": {"engine/net"},
    r"lua|lauxlib": {"engine/script"},
    r"SDL|jni\.h": {"engine/device"},
    r"GLES|EGL|png\.h|jpeglib|ft2build|freetype/|hb|fontconfig/": {"engine/render"},
    r"AL/|sndfile": {"engine/audio"},
    r"box2d/|bt[A-Z]|Bullet|LinearMath": {"engine/physics"},
    r"libav|libsw": {"engine/video"},
    r"CLI/": {"app"},
}


def read_modules():
    """Maps each module's folder to the folders that it may include, its own among them."""
    modules = {}
    for call in re.findall(r"^playpen_module\((.*?)\)", (SOURCES / "CMakeLists.txt").read_text(), re.S | re.M):
        folder, *uses = [word for word in call.split("LIBRARIES")[0].split() if word != "USES"]
        modules[folder] = {folder}.union(*(modules[used] for used in uses))
    return modules


def faults(modules):
    def module_of(path):
        return next((folder for folder in modules if path.startswith(folder + "/")), None)

    for file in sorted(SOURCES.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        name = file.relative_to(SOURCES).as_posix()
        module = module_of(name)
        if not module:
            yield f"{name} belongs to no module"
            continue
        for bracket, header in re.findall(r'^#include ([<"])(.*?)[>"]', file.read_text(), re.M):
            if bracket == '"':
                allowed = module_of(header) in modules[module]
            else:
                allowed = all(module in owners for start, owners in WRAPPED.items() if re.match(start, header))
            if not allowed:
                yield f"{name} may not include {header}"


if __name__ == "__main__":
    found = list(faults(read_modules()))
    print("\n".join(found) or "Includes point one way.")
    sys.exit(bool(found))
