"""The hosts page's use of the wheel, as printed there: python python_use.py"""
import getsize
size = getsize.get_size("data.bin")   # str, bytes or os.PathLike
if size == -1: print("not found, error", getsize.last_error())
