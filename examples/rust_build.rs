//! rust_build.rs: the build.rs of a cargo package whose src/main.rs is a
//! host of GetSize: where the library is, from GETSIZE_LIB_DIR.
use std::env;

fn main() {
    println!("cargo:rerun-if-env-changed=GETSIZE_LIB_DIR");
    println!("cargo:rustc-link-lib=dylib=getsize");
    if let Ok(dir) = env::var("GETSIZE_LIB_DIR") {
        println!("cargo:rustc-link-search=native={}", dir);
        if env::var("CARGO_CFG_TARGET_OS").as_deref() == Ok("linux") {
            // Found there again when the program runs, from any folder.
            println!("cargo:rustc-link-arg=-Wl,-rpath,{}", dir);
        }
    }
}
