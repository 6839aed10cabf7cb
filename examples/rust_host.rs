//! rust_host: GetSize from Rust, linked at build time (Linux).
//!
//!     rust_host PATH...
use std::ffi::{CString, OsStr};
use std::io;
use std::os::raw::c_char;
use std::os::unix::ffi::OsStrExt;

#[link(name = "getsize")]
extern "C" {
    fn GetSize(path: *const c_char) -> i32;
}

/// The size read as unsigned, or the error after -1 (errno).
fn get_size(path: &OsStr) -> Result<u32, io::Error> {
    // The file system's own bytes; a NUL inside cannot be passed.
    let path = CString::new(path.as_bytes())
        .map_err(|e| io::Error::new(io::ErrorKind::InvalidInput, e))?;
    let size = unsafe { GetSize(path.as_ptr()) };
    if size == -1 {
        return Err(io::Error::last_os_error()); // taken before any other call
    }
    Ok(size as u32)
}

fn main() {
    for path in std::env::args_os().skip(1) {
        let shown = path.to_string_lossy();
        match get_size(&path) {
            Ok(0xFFFF_FFFE) => println!("{}: 4 GiB - 2 bytes or more", shown),
            Ok(size) => println!("{}: {} bytes", shown, size),
            Err(e) => match e.raw_os_error() {
                Some(errno) => println!("{}: not found (error {})", shown, errno),
                None => println!("{}: {}", shown, e),
            },
        }
    }
}
