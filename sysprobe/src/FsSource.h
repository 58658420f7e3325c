#pragma once

#include <string>
#include <vector>

// Reading the kernel's file interfaces (/proc, /sys) and the few system
// files the addon looks at. Every path is absolute; sysPath() maps it onto
// the root the addon reads from.
namespace sysprobe {

struct ReadStatus
{
    bool ok = false;
    bool openFailed = false; // false with !ok: opened but the read failed
    int error = 0; // errno of the failing call
};

std::string sysPath(const std::string& absolute);

// Whole file (capped at a few MiB; kernel files report size 0, so no stat).
ReadStatus readFile(const std::string& absolute, std::string& out);
bool readText(const std::string& absolute, std::string& out);
// First line without its line end; false when unreadable.
bool readFirstLine(const std::string& absolute, std::string& out);
// Target of a symbolic link; false when it cannot be read.
bool readLink(const std::string& absolute, std::string& out);
// Last path element of a link target ("../../bus/pci" gives "pci").
bool readLinkName(const std::string& absolute, std::string& out);
// Names in a folder without "." and ".."; false when it cannot be opened.
bool listDir(const std::string& absolute, std::vector<std::string>& names, int* error = nullptr);

// Release text of the running kernel ("6.1.0-18-amd64").
bool kernelRelease(std::string& out);

} // namespace sysprobe
