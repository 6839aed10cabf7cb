//! The host table through the getsize-sys crate: rust_host PATH...
use std::env;
use std::path::Path;

fn main() {
    for path in env::args_os().skip(1) {
        let shown = path.to_string_lossy();
        match getsize_sys::get_size(Path::new(&path)) {
            Err(e) => match e.raw_os_error() {
                Some(errno) => println!("{shown}: not found (error {errno})"),
                None => println!("{shown}: {e}"),
            },
            Ok(getsize_sys::AT_LEAST_4_GIB_LESS_2) => {
                println!("{shown}: 4 GiB - 2 bytes or more")
            }
            Ok(size) => println!("{shown}: {size} bytes"),
        }
    }
}
