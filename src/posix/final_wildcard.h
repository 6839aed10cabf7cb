// Telling a pattern from a plain path.
#pragma once

namespace getsize {

// Whether a '*' or '?' follows the last '/' of `path` (or, without a '/',
// appears anywhere in it): then its final component is a pattern. A
// wildcard in an earlier component is a literal byte of a folder name.
bool has_final_wildcard(const char *path);

}  // namespace getsize
