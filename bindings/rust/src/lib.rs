//! A file's size through the platform's directory search: the raw call
//! and a safe function over it. The library is the installed one, or with
//! the `bundled` feature one built from the sources the crate carries.

use std::io;
use std::os::raw::c_char;
use std::path::Path;

/// The size given for an entry of 4 GiB - 2 bytes or more.
pub const AT_LEAST_4_GIB_LESS_2: u32 = 0xFFFF_FFFE;

extern "C" {
    /// -1 not found, -2 4 GiB - 2 bytes or more, else the size read as
    /// unsigned 32 bits; errno (GetLastError() on Windows) says why after
    /// -1 only.
    pub fn GetSize(path: *const c_char) -> i32;
}

/// The size of the first entry that `path` names, read unsigned, or where
/// there is none the error (errno, or GetLastError() on Windows;
/// `NotFound` where it gives no reason, as an older installed library's
/// errno after a pattern that matched nothing). On Unix the path's own
/// bytes are passed as they are; on Windows it goes in the ANSI code page,
/// and a path that the code page cannot spell is refused (`InvalidInput`).
pub fn get_size(path: &Path) -> io::Result<u32> {
    let size = platform::with_c_path(path, |path| {
        // Cleared first: an older installed library left it where no call
        // failed.
        platform::clear_error();
        unsafe { GetSize(path) }
    })?;
    if size == -1 {
        let error = io::Error::last_os_error();
        return Err(match error.raw_os_error() {
            Some(0) => io::Error::from(io::ErrorKind::NotFound),
            _ => error,
        });
    }
    Ok(size as u32)
}

fn nul_inside(e: impl std::error::Error + Send + Sync + 'static) -> io::Error {
    io::Error::new(io::ErrorKind::InvalidInput, e)
}

#[cfg(unix)]
mod platform {
    use std::ffi::{CStr, CString};
    use std::io;
    use std::os::raw::c_char;
    use std::os::unix::ffi::OsStrExt;
    use std::path::Path;

    /// What std's own file calls keep on the stack: a shorter path needs
    /// no allocation.
    const ON_STACK: usize = 384;

    /// f with the path's own bytes, NUL-terminated.
    pub fn with_c_path<T>(path: &Path, f: impl FnOnce(*const c_char) -> T) -> io::Result<T> {
        let bytes = path.as_os_str().as_bytes();
        if bytes.len() >= ON_STACK {
            let c = CString::new(bytes).map_err(super::nul_inside)?;
            return Ok(f(c.as_ptr()));
        }
        let mut buffer = [0u8; ON_STACK];
        buffer[..bytes.len()].copy_from_slice(bytes);
        let c = CStr::from_bytes_with_nul(&buffer[..=bytes.len()]).map_err(super::nul_inside)?;
        Ok(f(c.as_ptr()))
    }

    pub fn clear_error() {
        unsafe { *errno_location() = 0 };
    }

    extern "C" {
        // glibc's and musl's name for the thread's errno.
        #[link_name = "__errno_location"]
        fn errno_location() -> *mut i32;
    }
}

#[cfg(windows)]
mod platform {
    use std::ffi::CString;
    use std::io;
    use std::os::raw::{c_char, c_int};
    use std::os::windows::ffi::OsStrExt;
    use std::path::Path;
    use std::ptr;

    const CP_ACP: u32 = 0;
    const CP_UTF8: u32 = 65001;
    const WC_NO_BEST_FIT_CHARS: u32 = 0x400;

    #[link(name = "kernel32")]
    extern "system" {
        fn GetACP() -> u32;
        fn WideCharToMultiByte(
            code_page: u32,
            flags: u32,
            wide: *const u16,
            wide_len: c_int,
            bytes: *mut c_char,
            bytes_len: c_int,
            default_char: *const c_char,
            used_default: *mut c_int,
        ) -> c_int;
    }

    fn not_in_code_page() -> io::Error {
        io::Error::new(io::ErrorKind::InvalidInput, "not in the ANSI code page")
    }

    /// The path's bytes in the ANSI code page. A character the code page
    /// lacks would come out as '?' (or a look-alike), which GetSize would
    /// read as a wildcard or another name: it is refused.
    fn c_path(path: &Path) -> io::Result<CString> {
        if unsafe { GetACP() } == CP_UTF8 {
            let text = path.to_str().ok_or_else(not_in_code_page)?;
            return CString::new(text).map_err(super::nul_inside);
        }
        let wide: Vec<u16> = path.as_os_str().encode_wide().collect();
        if wide.contains(&0) {
            return Err(io::Error::new(
                io::ErrorKind::InvalidInput,
                "path holds a NUL",
            ));
        }
        if wide.is_empty() {
            return Ok(CString::default());
        }
        let mut bytes = vec![0u8; 4 * wide.len()];
        let mut used_default: c_int = 0;
        let n = unsafe {
            WideCharToMultiByte(
                CP_ACP,
                WC_NO_BEST_FIT_CHARS,
                wide.as_ptr(),
                wide.len() as c_int,
                bytes.as_mut_ptr().cast(),
                bytes.len() as c_int,
                ptr::null(),
                &mut used_default,
            )
        };
        if n <= 0 || used_default != 0 {
            return Err(not_in_code_page());
        }
        bytes.truncate(n as usize);
        CString::new(bytes).map_err(super::nul_inside)
    }

    /// f with the path's bytes in the ANSI code page, NUL-terminated.
    pub fn with_c_path<T>(path: &Path, f: impl FnOnce(*const c_char) -> T) -> io::Result<T> {
        let c = c_path(path)?;
        Ok(f(c.as_ptr()))
    }

    // FindFirstFileA sets the last error whenever it fails.
    pub fn clear_error() {}
}
