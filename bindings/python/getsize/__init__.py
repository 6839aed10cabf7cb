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
_clear_error = ctypes.set_last_error if _WINDOWS else ctypes.set_errno
_FS_ENCODING = sys.getfilesystemencoding()
_FS_ERRORS = sys.getfilesystemencodeerrors()


def get_size(path: Path) -> int:
    """The size of the first entry that path names: -1 when there is none
    (see last_error), -2 for 4 GiB - 2 bytes or more."""
    if not isinstance(path, (str, bytes)):
        path = os.fspath(path)
    if isinstance(path, str):
        # "mbcs" is the ANSI code page, strict: no best fit, no '?'.
        # Elsewhere os.fsencode's own conversion, without its calls.
        path = path.encode("mbcs") if _WINDOWS else path.encode(_FS_ENCODING, _FS_ERRORS)
    if 0 in path:
        raise ValueError("embedded null byte")
    # Cleared first: the library leaves it where no call failed.
    _clear_error(0)
    size = _GetSize(path)
    return size if size >= -2 else size & 0xFFFFFFFF


def last_error() -> int:
    """errno (GetLastError() on Windows) as this thread's last get_size
    left it: what failed, after -1 only; 0 where no call failed."""
    return ctypes.get_last_error() if _WINDOWS else ctypes.get_errno()
