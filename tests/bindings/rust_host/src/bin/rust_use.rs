//! The hosts page's use of the getsize-sys crate, as printed there: rust_use
use std::path::Path;

fn main() {
    match getsize_sys::get_size(Path::new("data.bin")) {
        Ok(size) => println!("{size} bytes"), // u32: AT_LEAST_4_GIB_LESS_2 or less
        Err(e) => println!("not found: {e}"), // io::Error: errno, kind NotFound
    }
}
