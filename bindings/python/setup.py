"""The wheel holds a native library: platlib (Root-Is-Purelib: false), so
that it installs where native code goes on systems whose two differ, yet
for any Python 3 (py3-none-PLATFORM), as ctypes loads it."""
from setuptools import setup
from setuptools.dist import Distribution

try:
    from setuptools.command.bdist_wheel import bdist_wheel
except ImportError:  # setuptools before 70.1
    from wheel.bdist_wheel import bdist_wheel


class NativeDistribution(Distribution):
    def has_ext_modules(self):
        return True


class PlatformWheel(bdist_wheel):
    def get_tag(self):
        return "py3", "none", self.plat_name


setup(distclass=NativeDistribution, cmdclass={"bdist_wheel": PlatformWheel})
