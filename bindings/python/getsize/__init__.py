"""A file's size through the platform's directory search."""

import ctypes
import os
import sys
from typing import Union

__all__ = ["get_size", "last_error", "AT_LEAST_4_GIB_LESS_2"]

#: The result for an entry of 4 GiB - 2 bytes or more.
AT_LEAST_4_GIB_LESS_2 = -2

Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]

_WINDOWS = sys.platform == "win32"
_here = os.path.dirname(os.path.abspath(__file__))
if _WINDOWS:
    # cdecl on x86: CDLL, not WinDLL.
    _lib = ctypes.CDLL(os.path.join(_here, "getsize.dll"), use_last_error=True)
else:
    _lib = ctypes.CDLL(os.path.join(_here, "libgetsize.so.1"), use_errno=True)
_GetSize = _lib.GetSize
_GetSize.argtypes = [ctypes.c_char_p]
_GetSize.restype = ctypes.c_int32


def _encode(path: Path) -> bytes:
    path = os.fspath(path)
    if isinstance(path, str):
        # "mbcs" is the ANSI code page, strict: no best fit, no '?'.
        path = path.encode("mbcs") if _WINDOWS else os.fsencode(path)
    if b"\0" in path:
        raise ValueError("embedded null byte")
    return path


def get_size(path: Path) -> int:
    """The size of the first entry that path names: -1 when there is none
    (see last_error), -2 for 4 GiB - 2 bytes or more."""
    encoded = _encode(path)
    # Cleared first: the library leaves it where no call failed.
    if _WINDOWS:
        ctypes.set_last_error(0)
    else:
        ctypes.set_errno(0)
    size = _GetSize(encoded)
    return size if size >= -2 else size & 0xFFFFFFFF


def last_error() -> int:
    """errno (GetLastError() on Windows) as this thread's last get_size
    left it: what failed, after -1 only; 0 where no call failed."""
    return ctypes.get_last_error() if _WINDOWS else ctypes.get_errno()
