"""A file's size through the platform's directory search."""

import ctypes
import os
import sys
import threading
from typing import Union

__all__ = ["get_size", "last_error", "AT_LEAST_4_GIB_LESS_2"]

#: The result for an entry of 4 GiB - 2 bytes or more.
AT_LEAST_4_GIB_LESS_2 = -2

StrOrBytesPath = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]

_WINDOWS = sys.platform == "win32"
_here = os.path.dirname(os.path.abspath(__file__))
if _WINDOWS:
    # cdecl on x86: CDLL, not WinDLL.
    _lib = ctypes.CDLL(os.path.join(_here, "getsize.dll"), use_last_error=True)
else:
    _lib = ctypes.CDLL(os.path.join(_here, "libgetsize.so.1"), use_errno=True)
_GetSize = _lib.GetSize
# No argtypes: get_size passes bytes alone, which ctypes then takes as a
# char * with no converter's call.
_GetSize.restype = ctypes.c_int32
# ctypes keeps a copy of the error for each thread, swapped in around each
# call: taken after each -1, which the library always gives a reason.
_swap_error = ctypes.set_last_error if _WINDOWS else ctypes.set_errno
_errors = threading.local()
# "mbcs" is the ANSI code page, strict: no best fit, no '?'. Elsewhere
# os.fsencode's own conversion, without its calls.
_FS_ENCODING = "mbcs" if _WINDOWS else sys.getfilesystemencoding()
_FS_ERRORS = "strict" if _WINDOWS else sys.getfilesystemencodeerrors()


def get_size(path: StrOrBytesPath) -> int:
    """The size of the first entry that path names: -1 when there is none
    (see last_error), -2 for 4 GiB - 2 bytes or more."""
    # A str or bytes, the common kinds, with no further call.
    kind = type(path)
    if kind is str:
        path = path.encode(_FS_ENCODING, _FS_ERRORS)
    elif kind is not bytes:
        path = os.fspath(path)
        if isinstance(path, str):
            path = path.encode(_FS_ENCODING, _FS_ERRORS)
    if 0 in path:
        raise ValueError("embedded null byte")
    size = _GetSize(path)
    if size == -1:
        _errors.value = _swap_error(0)
    return size if size >= -2 else size & 0xFFFFFFFF


def last_error() -> int:
    """errno (GetLastError() on Windows) as this thread's last get_size
    that gave -1 left it: why it gave -1."""
    return getattr(_errors, "value", 0)
