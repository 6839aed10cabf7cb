//! A file's size through the platform's directory search: the raw call
//! and a safe function over it.

use std::ffi::CString;
use std::io;
use std::os::raw::c_char;
use std::os::unix::ffi::OsStrExt;
use std::path::Path;

/// The size given for an entry of 4 GiB - 2 bytes or more.
pub const AT_LEAST_4_GIB_LESS_2: u32 = 0xFFFF_FFFE;

extern "C" {
    /// -1 not found, -2 4 GiB - 2 bytes or more, else the size read as
    /// unsigned 32 bits; errno says why after -1 only.
    pub fn GetSize(path: *const c_char) -> i32;
}

/// The size of the first entry that `path` names, read unsigned, or where
/// there is none the error (errno, which the library sets with every -1:
/// `io::ErrorKind::NotFound` where nothing was found). The path's own
/// bytes are passed as they are.
pub fn get_size(path: &Path) -> io::Result<u32> {
    let path = CString::new(path.as_os_str().as_bytes())
        .map_err(|e| io::Error::new(io::ErrorKind::InvalidInput, e))?;
    let size = unsafe { GetSize(path.as_ptr()) };
    if size == -1 {
        return Err(io::Error::last_os_error());
    }
    Ok(size as u32)
}
