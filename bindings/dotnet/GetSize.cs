// A file's size through the platform's directory search, by the library
// that runtimes/RID/native/ holds for the running platform.
using System;
using System.Runtime.InteropServices;
using System.Text;

[assembly:System.Reflection.AssemblyVersion("@VERSION@")]

namespace Getsize {
  public static class GetSizeLibrary {
    /// <summary>The result for an entry of 4 GiB - 2 bytes or more.</summary>
    public const long AtLeast4GiBLess2 = -2;

    // "getsize": libgetsize.so on Linux, getsize.dll on Windows. Cdecl,
    // which on x86 is not the platform's default.
    [DllImport("getsize", EntryPoint = "GetSize", CallingConvention = CallingConvention.Cdecl,
               SetLastError = true)]
    static extern int Raw(byte[] path);

    // The runtime package's own file, where "getsize" finds nothing: Mono
    // reads no runtimes/ folder, and libgetsize.so is the -dev package's.
    [DllImport("libgetsize.so.1", EntryPoint = "GetSize",
               CallingConvention = CallingConvention.Cdecl, SetLastError = true)]
    static extern int RawBySoname(byte[] path);

    static bool bySoname;

    static int Call(byte[] path) {
      if (!bySoname) {
        try {
          return Raw(path);
        } catch (DllNotFoundException) {
          if (OnWindows)
            throw;
          bySoname = true;
        }
      }
      return RawBySoname(path);
    }

    [DllImport("kernel32.dll")]
    static extern uint GetACP();

    [DllImport("kernel32.dll", SetLastError = true)]
    static extern int WideCharToMultiByte(uint codePage, uint flags,
                                          [MarshalAs(UnmanagedType.LPWStr)] string wide,
                                          int wideLength, byte[] bytes, int room,
                                          IntPtr defaultChar, out int usedDefault);

    [DllImport("kernel32.dll", EntryPoint = "WideCharToMultiByte", SetLastError = true)]
    static extern int WideCharToUtf8(uint codePage, uint flags,
                                     [MarshalAs(UnmanagedType.LPWStr)] string wide, int wideLength,
                                     byte[] bytes, int room, IntPtr defaultChar,
                                     IntPtr usedDefault);

    const uint CpUtf8 = 65001, ErrInvalidChars = 0x80, NoBestFitChars = 0x400;

    static readonly bool OnWindows = Environment.OSVersion.Platform == PlatformID.Win32NT;

    [ThreadStatic]
    static int lastError;

    /// <summary>The size of the first entry that path names: -1 when there
    /// is none (see LastError), -2 for 4 GiB - 2 bytes or more. On Windows
    /// the path goes in the ANSI code page strictly: a name it cannot spell
    /// throws ArgumentException rather than turn into '?', a
    /// wildcard.</summary>
    public static long GetSize(string path) {
      if (path == null)
        throw new ArgumentNullException("path");
      return GetSize(OnWindows ? AnsiBytes(path) : Utf8Bytes(path));
    }

    /// <summary>As GetSize(string), for the path's bytes as they
    /// are.</summary>
    public static long GetSize(byte[] path) {
      if (path == null)
        throw new ArgumentNullException("path");
      if (Array.IndexOf(path, (byte)0) >= 0)
        throw new ArgumentException("the path holds a NUL", "path");
      byte[] terminated = new byte[path.Length + 1];
      Array.Copy(path, terminated, path.Length);
      int size = Call(terminated);
      lastError = Marshal.GetLastWin32Error();
      return size >= -2 ? size : (long)(uint)size;
    }

    /// <summary>errno (GetLastError() on Windows) as this thread's last
    /// GetSize left it: what failed, after -1 only.</summary>
    public static int LastError {
      get { return lastError; }
    }

    static byte[] Utf8Bytes(string path) {
      return new UTF8Encoding(false, true).GetBytes(path);  // throws on a lone surrogate
    }

    static byte[] AnsiBytes(string path) {
      byte[] bytes = new byte[3 * path.Length + 1];
      int usedDefault = 0;
      int n = GetACP() == CpUtf8 ? WideCharToUtf8(CpUtf8, ErrInvalidChars, path, path.Length, bytes,
                                                  bytes.Length, IntPtr.Zero, IntPtr.Zero)
                                 : WideCharToMultiByte(0, NoBestFitChars, path, path.Length, bytes,
                                                       bytes.Length, IntPtr.Zero, out usedDefault);
      if ((n == 0 && path.Length > 0) || usedDefault != 0)
        throw new ArgumentException("not in the ANSI code page: " + path, "path");
      Array.Resize(ref bytes, n);
      return bytes;
    }
  }
}
